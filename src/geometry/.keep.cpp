// Keeps the library non-empty while its compiled sources are being added.
