#pragma once
// The windows a Qt_widget has shown, oldest first, for stepping back and forth
// like a browser history. Every rangesChanged() of the widget appends the
// window as shown (after widening); showing a recorded window again does not
// record it. The two signals tell, after every change and step, whether a step
// back or forth is possible (spelled as the toolbar's buttons expect them).
//
// Invariant: when the list is not empty, current is one of its atoms.

#include <QObject>
#include <QPointer>

#include <list>
#include <memory>

namespace VESK {

class Qt_widget;

class History_atom {
 public:
  History_atom(double x_lo, double x_hi, double y_lo, double y_hi)
      : x_lo(x_lo), x_hi(x_hi), y_lo(y_lo), y_hi(y_hi) {}
  virtual ~History_atom() = default;

  double x_lo, x_hi, y_lo, y_hi;
};

class Qt_widget_history : public QObject {
  Q_OBJECT

 public:
  // A Qt child of the widget.
  explicit Qt_widget_history(Qt_widget* widget, const char* name = nullptr);

  const std::list<std::unique_ptr<History_atom>>& atoms() const { return atoms_; }
  // The atom shown last, or null when the history is empty.
  const History_atom* current() const {
    return current_ == atoms_.end() ? nullptr : current_->get();
  }
  bool backward_available() const;
  bool forward_available() const;

 public slots:
  void backward();
  void forward();
  void save();
  void clear();

 signals:
  void backwardAvaillable(bool on);
  void forwardAvaillable(bool on);

 private:
  void restore_view();

  std::list<std::unique_ptr<History_atom>> atoms_;
  std::list<std::unique_ptr<History_atom>>::iterator current_ = atoms_.end();
  QPointer<Qt_widget> widget_;
  QMetaObject::Connection save_connection_;
};

}  // namespace VESK
