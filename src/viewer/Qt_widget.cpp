/*
 * Keeps an off-screen pixmap with a painter left open on it, maps a world window to its pixels and
 * lets signal handlers and layers draw there. redraw clears the pixmap, runs the drawing steps
 * under a lock, and the last unlock repaints; paintEvent only copies the pixmap to the screen.
 * Input goes out as signals first, then to the active layers, where a standard layer that takes
 * events shuts out the user layers. Printing points painter_ at an image for a while, so the same
 * drawing code serves both.
 */
#include "Qt_widget.h"

#include <QEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPrinter>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWheelEvent>

#include <cmath>

namespace VESK {

namespace {

// Pixel coordinates beyond this are never drawn: clipping keeps everything
// that is drawn within a margin of the widget, far inside the limit.
int clamp_to_pixel(double v) {
  const double limit = Qt_widget::pixel_limit;
  // Both tests come before the cast, because converting a double outside int's range is undefined.
  if (!(v > -limit)) return -Qt_widget::pixel_limit;  // also NaN
  if (v > limit) return Qt_widget::pixel_limit;
  return static_cast<int>(v);
}

bool is_input_event(QEvent::Type t) {
  switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Enter:
    case QEvent::Leave:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The settings carried over when the pixmap painter is ended and begun again, since begin() resets
// a painter to its defaults.
struct Qt_widget::Painter_state {
  QFont font;
  QPen pen;
  QBrush brush;
  QBrush background;
  QTransform transform;
};

Qt_widget::Qt_widget(QWidget* parent, const char* name) : QWidget(parent) {
  if (name) setObjectName(QString::fromUtf8(name));
  setWindowTitle(QStringLiteral("VESK::Qt_widget"));
  // paintEvent covers the whole widget with the pixmap.
  setAttribute(Qt::WA_OpaquePaintEvent);
  update_scales();
  emit rangesChanged();

  // A painter cannot begin on a null pixmap, so a widget without area still gets one pixel.
  pixmap_ = QPixmap(qMax(1, width()), qMax(1, height()));
  begin_pixmap_painter();
  pixmap_painter_.setWorldTransform(world_matrix_);

  setBackgroundColor(Qt::white);
  pixmap_painter_.setPen(QPen(Qt::black, 2));
  fill_pixmap();
}

Qt_widget::~Qt_widget() {
  // The painter must let go of the pixmap before the members are destroyed.
  if (pixmap_painter_.isActive()) pixmap_painter_.end();
}

// Nested locks give one repaint, when the last is released; a call without a lock leaves the count
// at 0 and still repaints.
void Qt_widget::unlock() {
  if (lock_count_ > 0) --lock_count_;
  if (lock_count_ == 0) repaint();
}

int Qt_widget::to_pixel_x(double x) const {
  return clamp_to_pixel(std::trunc((x - xmin_) * xscal_));
}

// Pixel rows grow downwards from ymax_: with ymax_ 1 and scale 100, y = 0.25 gives -trunc(-75) =
// 75.
int Qt_widget::to_pixel_y(double y) const {
  return clamp_to_pixel(-std::trunc((y - ymax_) * yscal_));
}

double Qt_widget::to_world_x(int px) const {
  double q = px / xscal_;
  // Below scale 1 a pixel covers more than one world unit and the offset is cut to whole units:
  // pixel 10 at scale 0.75 gives 13, not 13.33.
  if (xscal_ < 1) q = std::trunc(q);
  return xmin_ + q;
}

double Qt_widget::to_world_y(int py) const {
  double q = py / yscal_;
  if (yscal_ < 1) q = std::trunc(q);
  return ymax_ - q;
}

void Qt_widget::set_view_window(double x_lo, double x_hi, double y_lo, double y_hi,
                                bool fixed_ranges) {
  // An infinite x_hi or y_hi shows up in the difference, so only the lower bounds need their own
  // test.
  const double dx = x_hi - x_lo, dy = y_hi - y_lo;
  if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(x_lo) ||
      !std::isfinite(y_lo) || dx < 0 || dy < 0)
    return;
  // With fixed ranges each extent is a divisor for its own scale, so neither may be 0. Otherwise
  // one may be: its scale becomes infinite and update_scales takes the other.
  if (fixed_ranges ? (dx == 0 || dy == 0) : (dx == 0 && dy == 0)) return;
  // The old values keep the window as requested, while update_scales may widen the current one;
  // resizeEvent starts again from them.
  xmin_ = xmin_old_ = x_lo;
  xmax_ = xmax_old_ = x_hi;
  ymin_ = ymin_old_ = y_lo;
  ymax_ = ymax_old_ = y_hi;
  fixed_ = fixed_ranges;
  update_scales();
  redraw();
  emit rangesChanged();
}

void Qt_widget::shift_view(double dx, double dy) {
  if (!std::isfinite(dx) || !std::isfinite(dy)) return;
  xmin_ += dx;
  xmax_ += dx;
  ymin_ += dy;
  ymax_ += dy;
  // The requested window moves along, or the next resize would undo the shift. The scales depend
  // only on extents and stay as they are.
  xmin_old_ += dx;
  xmax_old_ += dx;
  ymin_old_ += dy;
  ymax_old_ += dy;
  redraw();
  emit rangesChanged();
}

// Half the world size that the widget covers at the given scales. For a width of 100 and scale
// 0.75, 133.33 is cut to 133 and its half to 66.
void Qt_widget::half_extents(double sx, double sy, double& hx, double& hy) const {
  const double w = width(), h = height();
  if (sx < 1) {
    // Whole world units: trunc(w / s) divided by 2 as integers. Both steps are
    // exact in doubles, so no integer type can overflow.
    hx = std::trunc(std::trunc(w / sx) / 2);
    hy = std::trunc(std::trunc(h / sy) / 2);
  } else {
    hx = (w / sx) * 0.5;
    hy = (h / sy) * 0.5;
  }
}

void Qt_widget::center_view_on(double x, double y) {
  // Stale scales do not belong to the present size, so no window can be derived from them.
  if (stale_scales_ || !std::isfinite(x) || !std::isfinite(y)) return;
  double hx, hy;
  half_extents(xscal_, yscal_, hx, hy);
  // The scales stay and the window follows from them, so it also becomes the requested window for
  // later resizes.
  xmin_ = xmin_old_ = x - hx;
  xmax_ = xmax_old_ = x + hx;
  ymin_ = ymin_old_ = y - hy;
  ymax_ = ymax_old_ = y + hy;
  redraw();
  emit rangesChanged();
}

void Qt_widget::zoom_view(double ratio) {
  const double sx = xscal_ * ratio, sy = yscal_ * ratio;
  // The products are tested before anything is stored, so a ratio that would underflow to 0 or
  // overflow leaves the view unchanged.
  if (!(ratio > 0) || !std::isfinite(ratio) || !(sx > 0) || !(sy > 0) ||
      !std::isfinite(sx) || !std::isfinite(sy))
    return;
  const double cx = xmin_ + (xmax_ - xmin_) * 0.5;
  const double cy = ymin_ + (ymax_ - ymin_) * 0.5;
  // The new scales must be in place before center_view_on, which derives the window from them: 600
  // pixels at scale 100 show 6 units, and ratio 2 makes that 3.
  xscal_ = sx;
  yscal_ = sy;
  center_view_on(cx, cy);
}

void Qt_widget::update_scales() {
  // A widget without area would give the scale 0 and a window of 0/0: it is
  // treated like a hidden one until it has a size.
  if (!can_show()) {
    stale_scales_ = true;
    return;
  }
  stale_scales_ = false;
  const double w = width(), h = height();
  // Fixed ranges are kept exactly, so the two axes may be scaled differently.
  if (fixed_) {
    xscal_ = w / (xmax_ - xmin_);
    yscal_ = h / (ymax_ - ymin_);
    return;
  }
  const double sx = w / (xmax_ - xmin_), sy = h / (ymax_ - ymin_);
  // The smaller scale fits the whole window on both axes. A 2 by 2 window on 400 by 200 pixels
  // gives 200 and 100; 100 is used, and x widens to 4 units about its centre.
  const double s = sy < sx ? sy : sx;
  xscal_ = yscal_ = s;
  const double cx = xmin_ + (xmax_ - xmin_) * 0.5;
  const double cy = ymin_ + (ymax_ - ymin_) * 0.5;
  double hx, hy;
  half_extents(s, s, hx, hy);
  xmin_ = cx - hx;
  xmax_ = cx + hx;
  ymin_ = cy - hy;
  ymax_ = cy + hy;
}

void Qt_widget::set_pen_color(const QColor& c) {
  QPen pen = painter_->pen();
  pen.setColor(c);
  painter_->setPen(pen);
}

void Qt_widget::set_fill_enabled(bool on) {
  if (on) {
    painter_->setBrush(saved_brush_);
  } else {
    saved_brush_ = painter_->brush();
    painter_->setBrush(QBrush());
  }
}

void Qt_widget::add_layer(Qt_widget_layer* layer) {
  user_layers_.append(layer);
  // Binding comes before activation, so that the layer already has its widget when it becomes
  // active.
  layer->bind_to_widget(this);
  layer->activate();
}

void Qt_widget::add_standard_layer(Qt_widget_layer* layer) {
  standard_layers_.append(layer);
  layer->bind_to_widget(this);
  layer->activate();
  // While active, this layer now keeps input from the user layers.
  layer->set_takes_events(true);
}

bool Qt_widget::has_active_standard_layer() const {
  for (const auto& l : standard_layers_)
    if (l && l->is_active()) return true;
  return false;
}

bool Qt_widget::standard_layer_takes_events() const {
  for (const auto& l : standard_layers_)
    if (l && l->is_active() && l->takes_events()) return true;
  return false;
}

void Qt_widget::setBackgroundColor(const QColor& c) {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, c);
  setPalette(pal);
  // fill_pixmap takes its colour from the painter's background, so this must come first. The fill
  // erases the drawing; redraw is needed to bring it back.
  pixmap_painter_.setBackground(c);
  fill_pixmap();
}

QColor Qt_widget::backgroundColor() const { return pixmap_painter_.background().color(); }

void Qt_widget::redraw() {
  if (!can_show()) return;
  fill_pixmap();
  // Holds back the repaint of nested lock and unlock pairs until everything is drawn. Later steps
  // paint over earlier ones, so the order here is the stacking order.
  lock();
  emit redraw_on_back();
  // Copies of the lists: a layer may add layers or be destroyed while drawing.
  const auto users = user_layers_, standards = standard_layers_;
  for (const auto& l : users)
    if (l && l->is_active()) l->draw();
  for (const auto& l : standards)
    if (l && l->is_active()) l->draw();
  emit custom_redraw();
  emit redraw_on_front();
  unlock();
}

// Only passes the request on: the view changes if a connected slot changes it.
bool Qt_widget::back() {
  emit internal_back();
  return true;
}

bool Qt_widget::forth() {
  emit internal_forth();
  return true;
}

void Qt_widget::print_to_ps() {
  // The printer is kept between calls, so the next print starts from its last settings.
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
  if (!printer_setup_(*printer_, this)) return;

  // Printers and PDF output ignore exclusive-or painting, so the layers draw
  // into an image of the widget, exactly as on the screen, and the image goes
  // on the page where the widget's pixels would go at screen resolution.
  QImage picture(pixmap_.size(), QImage::Format_RGB32);
  picture.fill(backgroundColor());
  QPainter image_painter(&picture);
  image_painter.setFont(pixmap_painter_.font());
  image_painter.setPen(pixmap_painter_.pen());
  image_painter.setBrush(pixmap_painter_.brush());
  image_painter.setBackground(pixmap_painter_.background());
  image_painter.setClipRect(QRect(0, 0, width(), height()));

  // Puts painter_ back on every way out, an exception included; otherwise it would point to the
  // local image painter after that is gone.
  struct Restore {
    QPainter*& current;
    QPainter* saved;
    ~Restore() { current = saved; }
  } restore{painter_, painter_};
  painter_ = &image_painter;
  lock();
  emit redraw_on_back();
  // Standard layers are not drawn here, so they do not appear on the page.
  const auto layers = user_layers_;
  for (const auto& l : layers)
    if (l && l->is_active()) l->draw();
  emit custom_redraw();
  emit redraw_on_front();
  unlock();
  image_painter.end();

  QPainter page;
  if (!page.begin(printer_.get())) return;
  // a lossy image format would blur the edges of the picture
  page.setRenderHint(QPainter::LosslessImageRendering);
  page.drawImage(0, 0, picture);
  page.end();
}

// Event dispatch: the signal first; the user layers unless an active standard
// layer takes the events; then the standard layers.
template <class E>
void Qt_widget::dispatch(void (Qt_widget_layer::*handler)(E*), E* e) {
  if (!standard_layer_takes_events()) {
    // A layer added by a handler does not get the current event, but one switched off by an
    // earlier handler is skipped.
    const auto layers = user_layers_;
    for (const auto& l : layers)
      if (l && l->is_active()) (l.data()->*handler)(e);
  }
  // Asked after the user layers have run, so a standard layer that one of them has just activated
  // gets this event too.
  if (has_active_standard_layer()) {
    const auto layers = standard_layers_;
    for (const auto& l : layers)
      if (l && l->is_active()) (l.data()->*handler)(e);
  }
}

void Qt_widget::dispatch_generic(QEvent* e) {
  auto call = [e](Qt_widget_layer* l) { l->event(e); };
  if (!standard_layer_takes_events()) {
    const auto layers = user_layers_;
    for (const auto& l : layers)
      if (l && l->is_active()) call(l);
  }
  if (has_active_standard_layer()) {
    const auto layers = standard_layers_;
    for (const auto& l : layers)
      if (l && l->is_active()) call(l);
  }
}

bool Qt_widget::event(QEvent* e) {
  emit s_event(e);
  const bool input = is_input_event(e->type());
  // The base class calls the specific handlers below, so a layer sees mousePressEvent, say, before
  // its generic event().
  QWidget::event(e);
  // Only input, enter and leave events reach the layers' generic handler: a
  // deferred delete handed to a layer would delete the layer.
  if (input) dispatch_generic(e);
  // The base class's answer is dropped: every event is reported as handled.
  return true;
}

void Qt_widget::mousePressEvent(QMouseEvent* e) {
  emit s_mousePressEvent(e);
  dispatch(&Qt_widget_layer::mousePressEvent, e);
}

void Qt_widget::mouseReleaseEvent(QMouseEvent* e) {
  emit s_mouseReleaseEvent(e);
  dispatch(&Qt_widget_layer::mouseReleaseEvent, e);
}

void Qt_widget::mouseDoubleClickEvent(QMouseEvent* e) {
  emit s_mouseDoubleClickEvent(e);
  dispatch(&Qt_widget_layer::mouseDoubleClickEvent, e);
}

void Qt_widget::mouseMoveEvent(QMouseEvent* e) {
  emit s_mouseMoveEvent(e);
  dispatch(&Qt_widget_layer::mouseMoveEvent, e);
}

void Qt_widget::wheelEvent(QWheelEvent* e) {
  emit s_wheelEvent(e);
  dispatch(&Qt_widget_layer::wheelEvent, e);
}

void Qt_widget::keyPressEvent(QKeyEvent* e) {
  emit s_keyPressEvent(e);
  dispatch(&Qt_widget_layer::keyPressEvent, e);
}

void Qt_widget::keyReleaseEvent(QKeyEvent* e) {
  emit s_keyReleaseEvent(e);
  dispatch(&Qt_widget_layer::keyReleaseEvent, e);
}

void Qt_widget::enterEvent(QEnterEvent* e) {
  emit s_enterEvent(e);
  // dispatch deduces E from both arguments, and the layer handler takes a QEvent, so the pointer
  // is converted first.
  QEvent* plain = e;
  dispatch(&Qt_widget_layer::enterEvent, plain);
}

void Qt_widget::leaveEvent(QEvent* e) {
  emit s_leaveEvent(e);
  dispatch(&Qt_widget_layer::leaveEvent, e);
}

Qt_widget::Painter_state Qt_widget::save_painter_state() const {
  return {pixmap_painter_.font(), pixmap_painter_.pen(), pixmap_painter_.brush(),
          pixmap_painter_.background(), pixmap_painter_.worldTransform()};
}

void Qt_widget::restore_painter_state(const Painter_state& s) {
  pixmap_painter_.setWorldTransform(s.transform);
  pixmap_painter_.setFont(s.font);
  pixmap_painter_.setBrush(s.brush);
  pixmap_painter_.setPen(s.pen);
  pixmap_painter_.setBackground(s.background);
}

void Qt_widget::begin_pixmap_painter() {
  pixmap_painter_.begin(&pixmap_);
  pixmap_painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void Qt_widget::fill_pixmap() {
  if (!pixmap_painter_.isActive()) return;
  pixmap_painter_.save();
  // Without the reset a world matrix or clip would leave part of the pixmap unfilled; Source mode
  // overwrites whatever is there, and restore() brings the drawing settings back.
  pixmap_painter_.resetTransform();
  pixmap_painter_.setClipping(false);
  pixmap_painter_.setCompositionMode(QPainter::CompositionMode_Source);
  pixmap_painter_.fillRect(pixmap_.rect(), pixmap_painter_.background().color());
  pixmap_painter_.restore();
}

void Qt_widget::resize_pixmap() {
  const Painter_state s = save_painter_state();
  // The pixmap must not be replaced while a painter is active on it.
  pixmap_painter_.end();
  pixmap_ = QPixmap(qMax(1, width()), qMax(1, height()));
  begin_pixmap_painter();
  // begin() has reset the background, and fill_pixmap needs its colour before the full state is
  // restored.
  pixmap_painter_.setBackground(s.background);
  fill_pixmap();
  restore_painter_state(s);
}

void Qt_widget::paintEvent(QPaintEvent* e) {
  emit s_paintEvent(e);
  // Only font, pen, brush, background and world matrix survive a repaint; the
  // raster operation is copy again and clipping is off.
  const Painter_state s = save_painter_state();
  // Ended so that the pixmap is not copied while still being painted on; drawing code finds the
  // painter open again afterwards.
  pixmap_painter_.end();
  {
    QPainter screen(this);
    screen.drawPixmap(0, 0, pixmap_);
  }
  begin_pixmap_painter();
  restore_painter_state(s);
}

void Qt_widget::resizeEvent(QResizeEvent* e) {
  emit s_resizeEvent(e);
  // The pixmap gets its new size before redraw paints on it.
  resize_pixmap();
  // Fitting the shown window again would let it grow with each resize: 2 by 2 shown as 4 by 2
  // would become 4 by 4 on a square widget instead of 2 by 2.
  xmin_ = xmin_old_;
  xmax_ = xmax_old_;
  ymin_ = ymin_old_;
  ymax_ = ymax_old_;
  update_scales();
  redraw();
}

void Qt_widget::showEvent(QShowEvent* e) {
  // Makes up for scales that could not be computed while the widget was hidden or had no area.
  if (stale_scales_) update_scales();
  QWidget::showEvent(e);
}

}  // namespace VESK
