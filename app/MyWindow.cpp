/*
 * Builds the main window and turns menu and toolbar actions into changes of state that all main
 * windows share. Opening a file runs from a slot through the reader of one surface kind into
 * read_surface_file, which picks the path, runs the reader's loader under a Busy_window and
 * replaces the diagram only once a new one exists. The slot then empties the other two diagrams
 * and counts current_state up. The slots that change shared state do not redraw: each window
 * compares the counter with its own old_state_ on a timer, so a change made in one window reaches
 * the others too.
 */
#include "MyWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <VESK/Support/Random.h>

#include <fstream>
#include <iostream>
#include <list>
#include <stdexcept>
#include <string>
#include <utility>

#include "Qt_help_window.h"
#include "Qt_widget.h"
#include "Qt_widget_history.h"
#include "Qt_widget_standard_toolbar.h"
#include "Shared_state.h"
#include "Surface_files.h"
#include "show_edges_32.xpm"
#include "show_faces_32.xpm"
#include "show_vertices_32.xpm"

namespace {

// A QPointer turns null when its window is destroyed, so closeEvent never compares against a stale
// address. While it is null, no window's closing ends the loop from there.
QPointer<MyWindow> main_window;

// Qt's open-file dialog for one existing file, any name, links resolved.
QString open_file_dialog(QWidget* parent, const QString& caption, const QString& start) {
  QFileDialog dialog(parent, caption, start);
  dialog.setObjectName(QStringLiteral("open file dialog"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted) return QString();
  // value(0) gives an empty string for an empty selection, which the caller treats like a
  // cancelled dialog.
  return dialog.selectedFiles().value(0);
}

MyWindow::File_chooser& default_chooser() {
  // Each window copies this chooser when it is constructed, so replacing it leaves the existing
  // windows with the one they have.
  static MyWindow::File_chooser chooser = open_file_dialog;
  return chooser;
}

std::optional<std::uint32_t>& colour_seed() {
  static std::optional<std::uint32_t> seed;
  return seed;
}

// Called once per load, so each load has a generator of its own. With a seed set, the sequence
// starts again from its beginning however many loads came before.
VESK::Random colour_source() {
  return colour_seed() ? VESK::Random(*colour_seed()) : VESK::Random();
}

// A read that failed; its message is shown as it is.
struct Read_error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// For as long as it lives: the wait cursor over the whole application, the
// viewer locked and user input dropped. The load holds the event loop, so the
// window is repainted first (the closed dialog's image gone) and the cursor
// change is sent to the screen before it starts; input that arrives during
// the load is taken from the queues and dropped before the loop runs again,
// so that no click made while waiting acts on the new diagrams.
class Busy_window : public QObject {
 public:
  Busy_window(QWidget* window, VESK::Qt_widget* w) : w_(w) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    w_->lock();
    qApp->installEventFilter(this);
    window->repaint();
    // Input is excluded here but not discarded: it stays queued until the destructor delivers it
    // to the filter.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  // The order matters: the queued input must be delivered while the filter is still installed, or
  // clicks made during the load would reach the widgets. Restoring the cursor pops the one entry
  // the constructor pushed, so the two calls must stay paired.
  ~Busy_window() override {
    QCoreApplication::processEvents();
    qApp->removeEventFilter(this);
    w_->unlock();
    QApplication::restoreOverrideCursor();
  }
  Busy_window(const Busy_window&) = delete;
  Busy_window& operator=(const Busy_window&) = delete;

 protected:
  // Installed on the application object, the filter sees an event before its receiver does, and
  // returning true ends the delivery. Paint, timer and other events not listed pass through, so
  // timer_done can run inside either processEvents call.
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::NonClientAreaMouseButtonPress:
      case QEvent::NonClientAreaMouseButtonRelease:
      case QEvent::NonClientAreaMouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TabletPress:
      case QEvent::TabletRelease:
        return true;
      default:
        return false;
    }
  }

 private:
  VESK::Qt_widget* w_;
};

QAction* add_entry(QMenu* menu, const QString& text, const QKeySequence& accel) {
  QAction* a = menu->addAction(text);
  a->setShortcut(accel);
  return a;
}

}  // namespace

MyWindow::MyWindow(int width, int height) : choose_file_(default_chooser()) {
  widget_ = new VESK::Qt_widget(this);
  setCentralWidget(widget_);

  timer_ = new QTimer(this);
  connect(timer_, &QTimer::timeout, this, &MyWindow::timer_done);
  // Ticks are delivered by the event loop, so none can reach timer_done before the constructor has
  // finished.
  timer_->start(200);

  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  connect(add_entry(file, "&New", Qt::CTRL | Qt::Key_N), &QAction::triggered, this,
          &MyWindow::new_instance);
  connect(add_entry(file, "New &Window", Qt::CTRL | Qt::Key_W), &QAction::triggered, this,
          &MyWindow::new_window);
  file->addSeparator();
  connect(add_entry(file, "&Open Triangles File", Qt::CTRL | Qt::Key_O), &QAction::triggered,
          this, &MyWindow::open_triangles_file);
  file->addSeparator();
  connect(add_entry(file, "&Open Spheres File", Qt::CTRL | Qt::Key_S), &QAction::triggered,
          this, &MyWindow::open_spheres_file);
  file->addSeparator();
  connect(add_entry(file, "&Open Planes File", Qt::CTRL | Qt::Key_H), &QAction::triggered, this,
          &MyWindow::open_planes_file);
  file->addSeparator();
  file->addSeparator();
  connect(add_entry(file, "Print", Qt::CTRL | Qt::Key_P), &QAction::triggered, widget_,
          &VESK::Qt_widget::print_to_ps);
  file->addSeparator();
  connect(add_entry(file, "&Close", Qt::CTRL | Qt::Key_X), &QAction::triggered, this,
          &QWidget::close);
  // Quit only asks the windows to close. Each one goes through its own closeEvent, and the main
  // window's ends the loop there.
  connect(add_entry(file, "&Quit", Qt::CTRL | Qt::Key_Q), &QAction::triggered, qApp,
          &QApplication::closeAllWindows);

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  connect(add_entry(help, "How To", Qt::Key_F1), &QAction::triggered, this, &MyWindow::howto);
  help->addSeparator();
  connect(add_entry(help, "&About", Qt::CTRL | Qt::Key_A), &QAction::triggered, this,
          &MyWindow::about);
  connect(help->addAction(QStringLiteral("About &Qt")), &QAction::triggered, this,
          &MyWindow::aboutQt);

  stoolbar_ = new VESK::Qt_widget_standard_toolbar(widget_, this, "ST");

  features_ = new QToolBar(this);
  features_->setObjectName(QStringLiteral("Show features"));
  features_->setWindowTitle(QStringLiteral("Show features"));
  addToolBar(features_);
  // The buttons start in the state of the shared flags, which a window made
  // later may find changed.
  vertices_button_ =
      add_show_button("Show Vertices", show_vertices_32_xpm, show_vertices, &MyWindow::show_v_pressed);
  features_->addSeparator();
  edges_button_ = add_show_button("Show Edges", show_edges_32_xpm, show_edges, &MyWindow::show_e_pressed);
  features_->addSeparator();
  faces_button_ = add_show_button("Show Faces", show_faces_32_xpm, show_faces, &MyWindow::show_f_pressed);

  widget_->add_layer(&diagram_layer_);
  widget_->add_layer(&statistics_layer_);
  widget_->setBackgroundColor(QColor(VESK::BLACK.red(), VESK::BLACK.green(), VESK::BLACK.blue()));

  resize(width, height);
  widget_->set_view_window(-1, 1, -1, 1, false);
  widget_->setMouseTracking(true);
  // If the shared counter has already left 0, the first tick finds a difference and draws the new
  // window.
  old_state_ = 0;
}

MyWindow::~MyWindow() = default;

QToolButton* MyWindow::add_show_button(const char* name, const char* const xpm[], bool on,
                                       void (MyWindow::*slot)()) {
  auto* b = new QToolButton(features_);
  const QString label = QString::fromLatin1(name) + QLatin1Char(' ');
  b->setObjectName(QString::fromLatin1(name));
  b->setCheckable(true);
  b->setText(label);
  b->setToolTip(label);
  b->setIcon(QIcon(QPixmap(xpm)));
  b->setChecked(on);
  // The pressed signal comes when the button goes down, before Qt changes its checked state. The
  // slots therefore flip the shared flag themselves and do not read the button.
  connect(b, &QToolButton::pressed, this, slot);
  features_->addWidget(b);
  return b;
}

void MyWindow::set_main_window(MyWindow* w) { main_window = w; }

void MyWindow::set_default_file_chooser(File_chooser chooser) {
  // An empty chooser brings back Qt's dialog, so the stored function can always be called. Calling
  // an empty std::function would throw.
  default_chooser() = chooser ? std::move(chooser) : File_chooser(open_file_dialog);
}

void MyWindow::set_colour_seed(std::optional<std::uint32_t> seed) { colour_seed() = seed; }

// ---------------------------------------------------------------- slots

void MyWindow::open_triangles_file() {
  // The reader replaces the diagram only on success, so a cancelled or failed load returns before
  // anything is cleared and the earlier picture stays. After a success the other two kinds are
  // emptied, leaving just the new diagram to show.
  if (!read_triangles_file(triangles_diagram)) return;
  spheres_diagram->clear();
  planes_diagram->clear();
  ++current_state;
}

void MyWindow::open_spheres_file() {
  if (!read_spheres_file(spheres_diagram)) return;
  triangles_diagram->clear();
  planes_diagram->clear();
  ++current_state;
}

void MyWindow::open_planes_file() {
  if (!read_planes_file(planes_diagram)) return;
  triangles_diagram->clear();
  spheres_diagram->clear();
  ++current_state;
}

void MyWindow::new_instance() {
  widget_->lock();
  clear_all_diags();
  // The history is cleared before the new world window is set, the same order that new_window and
  // read_surface_file follow.
  emit widget_->internal_clear_history();
  widget_->set_view_window(-1.1, 1.1, -1.1, 1.1, false);
  widget_->unlock();
  ++current_state;
}

// Empties the diagrams in place and keeps the objects, because the open slots call clear() through
// these pointers without a null test. The diagrams are not members of the window, so other windows
// lose their picture as well.
void MyWindow::clear_all_diags() {
  triangles_diagram->clear();
  spheres_diagram->clear();
  planes_diagram->clear();
}

void MyWindow::show_v_pressed() {
  show_vertices = !show_vertices;
  ++current_state;
}

void MyWindow::show_e_pressed() {
  show_edges = !show_edges;
  ++current_state;
}

void MyWindow::show_f_pressed() {
  show_faces = !show_faces;
  ++current_state;
}

void MyWindow::about() {
  QMessageBox::about(this, application_title,
                     QStringLiteral("This is a demo for 3D envelopes of surfaces\n"));
}

void MyWindow::aboutQt() { QMessageBox::aboutQt(this, application_title); }

void MyWindow::howto() {
  auto* help = new VESK::Qt_help_window(QStringLiteral("help/index.html"), QStringLiteral("."),
                                        nullptr, "help viewer");
  help->resize(400, 400);
  help->setWindowTitle(QStringLiteral("Demo HowTo"));
  help->show();
}

void MyWindow::new_window() {
  auto* w = new MyWindow(500, 500);
  w->setWindowTitle(QStringLiteral("Layer"));
  emit w->widget_->internal_clear_history();
  // Replaces the range set by the constructor with the one visible here, so the new window starts
  // on the same part of the shared diagram.
  w->widget_->set_view_window(widget_->x_min(), widget_->x_max(), widget_->y_min(),
                              widget_->y_max(), false);
  w->show();
  ++current_state;
}

void MyWindow::timer_done() {
  // Changes between two ticks are merged: if the counter goes from 4 to 7, the window redraws once
  // and remembers 7.
  if (old_state_ != current_state) {
    widget_->redraw();
    old_state_ = current_state;
  }
}

void MyWindow::closeEvent(QCloseEvent* e) {
  // The base class decides first, since a refused close must not end the program. An accepted
  // close of the main window quits even while other windows are open.
  QMainWindow::closeEvent(e);
  if (e->isAccepted() && this == main_window) QCoreApplication::quit();
}

// ---------------------------------------------------------------- readers

bool MyWindow::read_triangles_file(std::unique_ptr<Surface_diagram>& diagram) {
  return read_surface_file(diagram, [](std::istream& in) {
    VESK::Random random = colour_source();
    std::list<Colored_triangle> surfaces;
    const std::string error = read_triangles(in, random, surfaces);
    // The reader reports trouble through its return value, an empty string meaning success.
    // Throwing skips the envelope computation and reaches the handler that shows the text without
    // a prefix.
    if (!error.empty()) throw Read_error(error);
    return envelope_engine().triangles_envelope(surfaces);
  });
}

bool MyWindow::read_spheres_file(std::unique_ptr<Surface_diagram>& diagram) {
  return read_surface_file(diagram, [](std::istream& in) {
    VESK::Random random = colour_source();
    std::list<Colored_sphere> surfaces;
    const std::string error = read_spheres(in, random, surfaces);
    if (!error.empty()) throw Read_error(error);
    return envelope_engine().spheres_envelope(surfaces);
  });
}

bool MyWindow::read_planes_file(std::unique_ptr<Surface_diagram>& diagram) {
  return read_surface_file(diagram, [](std::istream& in) {
    VESK::Random random = colour_source();
    std::list<Colored_plane> surfaces;
    const std::string error = read_planes(in, random, surfaces);
    if (!error.empty()) throw Read_error(error);
    return envelope_engine().planes_envelope(surfaces);
  });
}

bool MyWindow::read_surface_file(std::unique_ptr<Surface_diagram>& diagram, const Loader& load) {
  const QString path = choose_file_(this, QStringLiteral("Choose a file"), last_file_name_);
  if (path.isEmpty()) return false;
  // Remembered before the file is opened, so even after a failure the next dialog starts from this
  // path. A cancelled dialog leaves the old value.
  last_file_name_ = path;

  // Only a regular file is opened: a named pipe would block the open until a
  // writer came, and a directory or a device is no surface file.
  std::ifstream in;
  // A path that is not a regular file leaves the stream closed, so the test below handles it
  // together with a failed open.
  if (QFileInfo(path).isFile()) in.open(QFile::encodeName(path).constData());
  if (!in.is_open()) {
    std::cerr << "Can't open file " << QFile::encodeName(path).constData() << '\n';
    QMessageBox::warning(widget_, QStringLiteral("Open"), QStringLiteral("Can't open file"));
    return false;
  }

  QString failure;
  {
    // The inner block ends the busy state before any message box appears. With the filter still
    // installed, the clicks and keys meant to dismiss the box would be dropped.
    Busy_window busy(this, widget_);
    try {
      std::unique_ptr<Surface_diagram> computed = load(in);
      // A null result becomes a failure here, before the history is cleared or the old diagram
      // released. The handler for std::exception then reports it with the general prefix.
      if (!computed) throw std::logic_error("no diagram");
      emit widget_->internal_clear_history();
      diagram = std::move(computed);
      // A diagram without a finite vertex, such as that of a single plane, gives nothing to fit,
      // so the current world window is kept.
      if (diagram->has_finite_vertex()) fit_window(*diagram);
    } catch (const Read_error& e) {
      failure = QString::fromStdString(e.what());
    } catch (const std::exception& e) {
      failure = QStringLiteral("Can't compute the lower envelope: ") + QString::fromUtf8(e.what());
    } catch (...) {
      failure = QStringLiteral("Can't compute the lower envelope");
    }
  }
  if (!failure.isEmpty()) {
    report_open_failure(failure);
    return false;
  }
  return true;
}

void MyWindow::fit_window(const Surface_diagram& diagram) {
  bool first = true;
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  diagram.for_each_finite_point([&](double x, double y) {
    if (first) {
      xmin = xmax = x;
      ymin = ymax = y;
      first = false;
      return;
    }
    // The first point set both bounds, so xmin never exceeds xmax and a point can move at most one
    // of them. The same holds for y.
    if (x < xmin)
      xmin = x;
    else if (x > xmax)
      xmax = x;
    if (y < ymin)
      ymin = y;
    else if (y > ymax)
      ymax = y;
  });
  if (first) return;
  double mx = (xmax - xmin) / 10, my = (ymax - ymin) / 10;
  // The margin is a tenth of the extent on each side: x from 0 to 10 gives -1 to 11. Without an
  // extent it would be 0 and the window would have no width, so 10 is used: a single point at x =
  // 3 gives -7 to 13.
  if (mx == 0) mx = 10;
  if (my == 0) my = 10;
  widget_->set_view_window(xmin - mx, xmax + mx, ymin - my, ymax + my, false);
}

void MyWindow::report_open_failure(const QString& text) {
  std::cerr << text.toStdString() << '\n';
  QMessageBox::warning(widget_, QStringLiteral("Open"), text);
}
