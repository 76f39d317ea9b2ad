/*
 * Readies the first window, then sets the shared counter and flags, overwriting whatever the
 * window's construction or showing left in them.
 */
#include "Start_up.h"

#include <QIcon>
#include <QPixmap>

#include "MyWindow.h"
#include "Shared_state.h"
#include "envelopes_16.xpm"

void start_main_window(MyWindow& window) {
  MyWindow::set_main_window(&window);
  window.setWindowTitle(application_title);
  window.setMouseTracking(true);
  window.setWindowIcon(QIcon(QPixmap(envelopes_16_xpm)));
  window.show();
  current_state = -1;
  show_vertices = false;
  show_edges = false;
  show_faces = true;
}
