#pragma once
// VESK::Qt_widget: the 2D viewer. It shows the world window [x_min, x_max] x
// [y_min, y_max] of the plane scaled into its pixel rectangle.
//
// - Pixel (0, 0) is the top-left corner, pixel y grows downwards, world y
//   upwards: the top edge shows y_max. Conversions truncate towards zero.
// - Unless fixed ranges is set, the x and y scales are equal after every
//   recomputation: the requested window is shown whole, widened along one axis
//   to the widget's aspect ratio; below one pixel per world unit the half
//   extents are whole world units.
// - Everything is painted on an off-screen pixmap through one persistent
//   painter; paintEvent only copies the pixmap to the screen. Drawing code
//   that draws many objects brackets them with lock() / unlock(), so the screen
//   gets one copy at the last unlock; the drawing operations repaint on their
//   own when the lock count is 0.
// - Layers are listed, never owned, and held through guarded pointers: a
//   layer destroyed before the widget is skipped.
// - A hidden widget, or one without area, does not redraw; its scales are
//   marked stale and recomputed when it is shown (or resized to an area).

#include <QBrush>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPolygonF>
#include <QTransform>
#include <QWidget>

#include <memory>

#include <VESK/Support/Color.h>
#include <VESK/Support/Object.h>

#include "Qt_printer_setup.h"
#include "Qt_widget_layer.h"

class QPrinter;

namespace VESK {

struct Clip_box;

class Qt_widget : public QWidget {
  Q_OBJECT

 public:
  explicit Qt_widget(QWidget* parent = nullptr, const char* name = nullptr);
  ~Qt_widget() override;

  void lock() { ++lock_count_; }
  // Repaints at once (without erasing) when the count is, or reaches, 0.
  void unlock();

  // World to pixel: trunc((x - x_min) * x_scale) and -trunc((y - y_max) *
  // y_scale). The result is clamped to +-pixel_limit, so a point far outside
  // the window never overflows; drawing code clips before it converts.
  int to_pixel_x(double x) const;
  int to_pixel_y(double y) const;
  // Pixel to world; below one pixel per unit the offset is a whole number of
  // world units.
  double to_world_x(int px) const;
  double to_world_y(int py) const;
  void to_world_x(int px, double& x) const { x = to_world_x(px); }
  void to_world_y(int py, double& y) const { y = to_world_y(py); }

  double x_min() const { return xmin_; }
  double x_max() const { return xmax_; }
  double y_min() const { return ymin_; }
  double y_max() const { return ymax_; }
  double x_scale() const { return xscal_; }
  double y_scale() const { return yscal_; }
  bool fixed_ranges() const { return fixed_; }

  // A window with a non-finite bound, a negative extent, or no extent at all
  // (both extents 0; either one with fixed ranges) is ignored.
  void set_view_window(double x_lo, double x_hi, double y_lo, double y_hi,
                       bool fixed_ranges = false);
  // Non-finite offsets and centres are ignored like such windows.
  void shift_view(double dx, double dy);
  void center_view_on(double x, double y);
  // Multiplies both scales by ratio (2 halves the shown extents). A ratio that
  // is not finite and positive, or that would make a scale 0 or infinite, is
  // ignored.
  void zoom_view(double ratio);
  void update_scales();

  void set_pen_color(const QColor& c);
  // false: the current brush is set aside and shapes are outlined only;
  // true: the brush set aside last comes back.
  void set_fill_enabled(bool on);

  void add_layer(Qt_widget_layer* layer);
  void add_standard_layer(Qt_widget_layer* layer);
  bool has_active_standard_layer() const;
  bool standard_layer_takes_events() const;

  // The painter that drawing code paints with: the pixmap's, or while
  // printing the painter of the printed picture.
  QPainter& current_painter() { return *painter_; }

  // 0 pixel, 1 cross, 2 plus, 3 circle, 4 disc, 5 rectangle, 6 box.
  int point_style() const { return point_style_; }
  int point_size() const { return point_size_; }
  void set_point_style(int style) { point_style_ = style; }
  void set_point_size(int size) { point_size_ = size; }

  // The toolkit's background colour and the painter's; fills the pixmap with
  // it, no repaint.
  void setBackgroundColor(const QColor& c);
  QColor backgroundColor() const;
  QSize sizeHint() const override { return size(); }

  void set_printer_setup(Printer_setup setup) { printer_setup_ = std::move(setup); }

  // The drawing operations in doubles behind the stream operators. Each
  // converts with the transforms above and clips what reaches far beyond the
  // window in doubles before converting.
  void draw_point(double x, double y);
  void draw_segment(double x0, double y0, double x1, double y1);
  // A ray from its source along (dx, dy); a line through q along (dx, dy).
  // Neither repaints on its own.
  void draw_ray(double x0, double y0, double dx, double dy);
  void draw_line(double qx, double qy, double dx, double dy);
  // Odd-even filled with the current brush, outlined with the current pen.
  void draw_polygon(const QPolygonF& world);
  // The open chain through the points, each piece clipped like a segment's;
  // it does not repaint on its own.
  void draw_polyline(const QPolygonF& world);
  void repaint_if_unlocked() {
    if (lock_count_ == 0) repaint();
  }

  static constexpr int pixel_limit = 1 << 20;

 public slots:
  // Prints the user layers' picture; a cancelled printer setup prints nothing.
  void print_to_ps();
  virtual void redraw();
  bool back();
  bool forth();

 signals:
  void s_mousePressEvent(QMouseEvent* e);
  void s_mouseReleaseEvent(QMouseEvent* e);
  void s_mouseMoveEvent(QMouseEvent* e);
  void s_paintEvent(QPaintEvent* e);
  void s_resizeEvent(QResizeEvent* e);
  void s_wheelEvent(QWheelEvent* e);
  void s_mouseDoubleClickEvent(QMouseEvent* e);
  void s_keyPressEvent(QKeyEvent* e);
  void s_keyReleaseEvent(QKeyEvent* e);
  void s_enterEvent(QEvent* e);
  void s_leaveEvent(QEvent* e);
  void s_event(QEvent* e);
  void custom_redraw();
  void redraw_on_front();
  void redraw_on_back();
  // For client code that creates objects in the view; never emitted here.
  void new_vesk_object(VESK::Object o);
  void rangesChanged();
  void internal_back();
  void internal_forth();
  void internal_add_to_history();
  void internal_clear_history();

 protected:
  bool event(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  struct Painter_state;
  Painter_state save_painter_state() const;
  void restore_painter_state(const Painter_state& s);
  void begin_pixmap_painter();
  void resize_pixmap();
  void fill_pixmap();
  bool can_show() const { return isVisible() && width() > 0 && height() > 0; }
  // Half extents of the window at the given scales, by the whole-unit rule.
  void half_extents(double sx, double sy, double& hx, double& hy) const;
  template <class E>
  void dispatch(void (Qt_widget_layer::*handler)(E*), E* e);
  void dispatch_generic(QEvent* e);
  // The window widened by the clipping margin, in world units.
  Clip_box margin_box() const;
  void draw_point_at_pixel(int px, int py);
  void draw_pixel_line(double x0, double y0, double x1, double y1);
  void draw_clipped_line(double x0, double y0, double x1, double y1);

  bool stale_scales_ = false;
  unsigned int lock_count_ = 0;
  int point_size_ = 4;
  int point_style_ = 4;
  QPixmap pixmap_;
  QPainter pixmap_painter_;
  QPainter* painter_ = &pixmap_painter_;
  std::unique_ptr<QPrinter> printer_;
  QTransform world_matrix_;
  QBrush saved_brush_;
  double xmin_ = -1, xmax_ = 1, ymin_ = -1, ymax_ = 1;
  double xmin_old_ = -1, xmax_old_ = 1, ymin_old_ = -1, ymax_old_ = 1;
  double xscal_ = 1, yscal_ = 1;
  bool fixed_ = false;
  QList<QPointer<Qt_widget_layer>> user_layers_;
  QList<QPointer<Qt_widget_layer>> standard_layers_;
  Printer_setup printer_setup_ = run_print_dialog;
};

// A colour meant for the widget's background: `widget << Background_color(c)`.
struct Background_color {
  explicit Background_color(const Color& c) : color(c) {}
  Color color;
};

// The pen colour; alpha is ignored.
inline Qt_widget& operator<<(Qt_widget& w, const Color& c) {
  w.set_pen_color(QColor(c.red(), c.green(), c.blue()));
  return w;
}

// The background colour, which also fills the picture; alpha is ignored.
inline Qt_widget& operator<<(Qt_widget& w, const Background_color& b) {
  w.setBackgroundColor(QColor(b.color.red(), b.color.green(), b.color.blue()));
  return w;
}

}  // namespace VESK
