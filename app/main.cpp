// The program: one main window over the shared diagrams; the command line
// belongs to Qt.

#include <QApplication>

#include "MyWindow.h"
#include "Start_up.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Closing the first window ends the event loop, whatever else is open.
  app.setQuitOnLastWindowClosed(false);
  MyWindow window(600, 400);
  start_main_window(window);
  return app.exec();
}
