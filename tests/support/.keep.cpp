// Keeps the support library non-empty while its tools are being added.
