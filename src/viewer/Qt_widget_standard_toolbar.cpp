/*
 * Builds the toolbar and wires its buttons to the widget, the tool layers and the history. A click
 * on a tool button toggles it, the toggle reaches the layer's stateChanged() as 2 or 0, and the
 * exclusive group turns the previous button and so its layer off; group_clicked() then adds the
 * second-click rule. Back and forward go to the history, whose signals enable or disable those two
 * buttons, and zooming goes straight to the widget. The constructor brings layers and buttons to
 * matching states, since afterwards only toggles keep them in step.
 */
#include "Qt_widget_standard_toolbar.h"

#include <QMainWindow>
#include <QPixmap>
#include <QStatusBar>

#include "Qt_widget.h"
#include "Qt_widget_focus.h"
#include "Qt_widget_handtool.h"
#include "Qt_widget_history.h"
#include "Qt_widget_show_mouse_coordinates.h"
#include "Qt_widget_zoomrect.h"
#include "icons/back_16.xpm"
#include "icons/back_32.xpm"
#include "icons/focus_32.xpm"
#include "icons/forward_16.xpm"
#include "icons/forward_32.xpm"
#include "icons/handtool_32.xpm"
#include "icons/mouse_32.xpm"
#include "icons/nolayer_16.xpm"
#include "icons/nolayer_32.xpm"
#include "icons/zoomin_32.xpm"
#include "icons/zoomout_32.xpm"
#include "icons/zoomrect_32.xpm"

namespace VESK {

namespace {

// Two sizes in one icon let Qt pick the pixmap that suits the button's icon size.
QIcon icon_set(const char* const small[], const char* const large[]) {
  QIcon icon;
  icon.addPixmap(QPixmap(small));
  icon.addPixmap(QPixmap(large));
  return icon;
}

// A toggle button's state as a tri-state check box reports it.
void connect_state(QToolButton* button, Qt_widget_layer* layer) {
  // With the layer as context object, Qt drops the connection when the layer is destroyed, so the
  // captured pointer is not used afterwards.
  QObject::connect(button, &QToolButton::toggled, layer,
                   [layer](bool on) { layer->stateChanged(on ? 2 : 0); });
}

}  // namespace

Qt_widget_standard_toolbar::Qt_widget_standard_toolbar(Qt_widget* widget,
                                                       QMainWindow* main_window,
                                                       const char* name)
    : QToolBar(main_window), widget_(widget) {
  if (name) setObjectName(QString::fromUtf8(name));
  setWindowTitle(QStringLiteral("Qt_widget standard toolbar"));
  if (main_window) main_window->addToolBar(this);

  focus_ = new Qt_widget_focus(this, "focuslayer");
  zoomrect_ = new Qt_widget_zoomrect(this, "zoomrectlayer");
  handtool_ = new Qt_widget_handtool(this, "handtoollayer");
  widget->add_standard_layer(focus_);
  widget->add_standard_layer(zoomrect_);
  widget->add_standard_layer(handtool_);
  // Attaching has activated each tool, but their buttons start off, so the layers are switched off
  // here, before any button is connected.
  focus_->deactivate();
  zoomrect_->deactivate();
  handtool_->deactivate();

  if (main_window) {
    main_window->statusBar();  // created when it does not exist yet
    mouse_coordinates_ = new Qt_widget_show_mouse_coordinates(*main_window, this, "showcoordlayer");
    widget->add_standard_layer(mouse_coordinates_);
    mouse_coordinates_->set_takes_events(false);
    // Without tracking, Qt sends move events only while a mouse button is held, and the
    // coordinates would stand still during plain pointer movement.
    widget->setMouseTracking(true);
  }

  QToolButton* back_button = add_button("History Back", QStringLiteral("History Back"),
                                        icon_set(back_16_xpm, back_32_xpm));
  QToolButton* forward_button = add_button("History Forward", QStringLiteral("History Forward"),
                                           icon_set(forward_16_xpm, forward_32_xpm));
  addSeparator();
  QToolButton* zoomin_button = add_button("Zoom in", QStringLiteral("Scaling factor X2"),
                                          QIcon(QPixmap(zoomin_32_xpm)));
  QToolButton* zoomout_button = add_button("Zoom out", QStringLiteral("Scaling factor 1/2"),
                                           QIcon(QPixmap(zoomout_32_xpm)));
  connect(zoomin_button, &QToolButton::clicked, this, &Qt_widget_standard_toolbar::zoomin);
  connect(zoomout_button, &QToolButton::clicked, this, &Qt_widget_standard_toolbar::zoomout);
  addSeparator();
  nolayer_button_ = add_button("nolayer", QStringLiteral("Deactivate Standard Layer"),
                               icon_set(nolayer_16_xpm, nolayer_32_xpm));
  QToolButton* zoomrect_button = add_button("focus on region", QStringLiteral("Focus on region"),
                                            QIcon(QPixmap(zoomrect_32_xpm)));
  QToolButton* focus_button =
      add_button("focus", QStringLiteral("Focus on point"), QIcon(QPixmap(focus_32_xpm)));
  QToolButton* hand_button =
      add_button("handtool", QStringLiteral("Pan tool"), QIcon(QPixmap(handtool_32_xpm)));
  connect_state(zoomrect_button, zoomrect_);
  connect_state(focus_button, focus_);
  connect_state(hand_button, handtool_);
  addSeparator();
  QToolButton* mouse_button =
      add_button("mouse", QStringLiteral("Mouse Coordinates"), QIcon(QPixmap(mouse_32_xpm)));

  // A QObject without parent, deleted with the toolbar.
  button_group_ = std::make_unique<QButtonGroup>();
  button_group_->setObjectName(QStringLiteral("My_group"));
  // The ids follow the order of the list: 0 no tool, 1 zoom rectangle, 2 focus, 3 hand.
  // group_clicked() relies on 0 being the no-tool button.
  int id = 0;
  for (QToolButton* b : {nolayer_button_, zoomrect_button, focus_button, hand_button}) {
    b->setCheckable(true);
    button_group_->addButton(b, id++);
  }
  button_group_->setExclusive(true);
  connect(button_group_.get(), &QButtonGroup::idClicked, this,
          &Qt_widget_standard_toolbar::group_clicked);
  nolayer_button_->setChecked(true);
  mouse_button->setCheckable(true);
  // Checked before it is connected, since the layer is already active from being attached. Without
  // a main window the button has no layer to drive.
  mouse_button->setChecked(true);
  if (mouse_coordinates_) connect_state(mouse_button, mouse_coordinates_);

  // Owned by the widget, not by the toolbar, so it can be gone earlier; the QPointer and the
  // checks in back(), forward() and clear_history() cover that.
  history_ = new Qt_widget_history(widget, "standard history");
  connect(back_button, &QToolButton::clicked, history_.data(), &Qt_widget_history::backward);
  connect(history_.data(), &Qt_widget_history::backwardAvaillable, back_button,
          &QToolButton::setEnabled);
  connect(forward_button, &QToolButton::clicked, history_.data(), &Qt_widget_history::forward);
  connect(history_.data(), &Qt_widget_history::forwardAvaillable, forward_button,
          &QToolButton::setEnabled);
  // Must come after the connections: its two false signals disable both buttons until there is a
  // window to step to.
  history_->clear();
}

Qt_widget_standard_toolbar::~Qt_widget_standard_toolbar() = default;

QToolButton* Qt_widget_standard_toolbar::add_button(const char* name, const QString& label,
                                                    const QIcon& icon) {
  auto* b = new QToolButton(this);
  b->setObjectName(QString::fromUtf8(name));
  b->setText(label);
  b->setToolTip(label);
  b->setIcon(icon);
  addWidget(b);
  return b;
}

void Qt_widget_standard_toolbar::back() {
  if (history_) history_->backward();
}

void Qt_widget_standard_toolbar::forward() {
  if (history_) history_->forward();
}

void Qt_widget_standard_toolbar::clear_history() {
  if (history_) history_->clear();
}

void Qt_widget_standard_toolbar::zoomin() {
  if (widget_) widget_->zoom_view(2);
}

void Qt_widget_standard_toolbar::zoomout() {
  if (widget_) widget_->zoom_view(0.5);
}

// The exclusive group has switched the clicked tool on and the previous one
// off already; a second click on the active tool switches it off. An exclusive
// group keeps one button on, so the no-tool button is switched on instead.
void Qt_widget_standard_toolbar::group_clicked(int i) {
  // Clicking the hand sets last_clicked_ from 0 to 3 and returns. Clicking it again finds 3 equal
  // to 3 and checks the no-tool button, which makes the group uncheck the hand and so deactivate
  // its layer; with 0 stored again, a third click switches the hand back on.
  if (i != last_clicked_) {
    last_clicked_ = i;
    return;
  }
  if (i == 0) return;
  nolayer_button_->setChecked(true);
  // Set here because setChecked() does not emit idClicked.
  last_clicked_ = 0;
}

}  // namespace VESK
