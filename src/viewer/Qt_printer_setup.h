#pragma once
// The one place where the viewer reaches the printer dialog. Widgets that print
// hold a Printer_setup; the default shows the platform's print dialog, and a
// test can put a function in its place that configures the printer (a PDF file,
// for instance) without asking anyone.

#include <functional>

class QPrinter;
class QWidget;

namespace VESK {

// Returns false when the user cancelled: nothing is printed then.
using Printer_setup = std::function<bool(QPrinter& printer, QWidget* parent)>;

bool run_print_dialog(QPrinter& printer, QWidget* parent);

}  // namespace VESK
