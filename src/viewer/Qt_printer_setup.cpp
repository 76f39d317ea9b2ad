/*
 * Shows the modal print dialog for the caller's printer and reports acceptance.
 */
#include "Qt_printer_setup.h"

#include <QPrintDialog>
#include <QPrinter>

namespace VESK {

bool run_print_dialog(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace VESK
