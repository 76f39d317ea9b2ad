// The view history: recording, stepping back and forth, and the two
// availability signals, which report the real state after every step.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "Qt_widget_history.h"
#include "viewer_test_support.h"

using VESK::Qt_widget;
using VESK::Qt_widget_history;
using viewer_test::shown_widget;

namespace {

class History : public ::testing::Test {
 protected:
  void SetUp() override {
    w = shown_widget(200, 100);
    ASSERT_TRUE(w);
    h = new Qt_widget_history(w.get(), "standard history");
    h->clear();
    back = std::make_unique<QSignalSpy>(h, &Qt_widget_history::backwardAvaillable);
    forth = std::make_unique<QSignalSpy>(h, &Qt_widget_history::forwardAvaillable);
  }
  // The values emitted since the last call, in emission order: "b+f-" is
  // backwardAvaillable(true), then forwardAvaillable(false).
  std::string signals_since() {
    std::string s;
    for (const auto& e : order) s += e;
    order.clear();
    back->clear();
    forth->clear();
    return s;
  }
  void show(double x_lo, double x_hi) { w->set_view_window(x_lo, x_hi, 0, 1); }
  double shown_x_lo() const { return w->x_min(); }

  std::unique_ptr<Qt_widget> w;
  Qt_widget_history* h = nullptr;
  std::unique_ptr<QSignalSpy> back, forth;
  std::vector<std::string> order;
};

// Windows A, B, C; back, back, forward; then D, which discards C.
TEST_F(History, StepsAndANewWindowAfterStepping) {
  QObject::connect(h, &Qt_widget_history::backwardAvaillable,
                   [&](bool on) { order.push_back(on ? "b+" : "b-"); });
  QObject::connect(h, &Qt_widget_history::forwardAvaillable,
                   [&](bool on) { order.push_back(on ? "f+" : "f-"); });
  QSignalSpy ranges(w.get(), &Qt_widget::rangesChanged);
  show(0, 2);  // A
  EXPECT_EQ(signals_since(), "b-f-");
  show(10, 12);  // B
  EXPECT_EQ(signals_since(), "b+f-");
  show(20, 22);  // C
  EXPECT_EQ(signals_since(), "b+f-");
  ASSERT_EQ(h->atoms().size(), 3u);

  h->backward();
  EXPECT_DOUBLE_EQ(shown_x_lo(), 10);
  EXPECT_EQ(signals_since(), "f+b+");
  h->backward();
  EXPECT_DOUBLE_EQ(shown_x_lo(), 0);
  EXPECT_EQ(signals_since(), "f+b-");
  // stepping back showed windows without recording them
  EXPECT_EQ(h->atoms().size(), 3u);
  EXPECT_EQ(ranges.count(), 5);

  h->backward();  // already at the first: no move, the real state again
  EXPECT_DOUBLE_EQ(shown_x_lo(), 0);
  EXPECT_EQ(signals_since(), "f+b-");

  h->forward();
  EXPECT_DOUBLE_EQ(shown_x_lo(), 10);
  EXPECT_EQ(signals_since(), "b+f+");

  show(30, 32);  // D
  EXPECT_EQ(signals_since(), "b+f-");
  std::vector<double> kept;
  for (const auto& a : h->atoms()) kept.push_back(a->x_lo);
  EXPECT_EQ(kept, (std::vector<double>{0, 10, 30}));
  EXPECT_DOUBLE_EQ(h->current()->x_lo, 30);
  EXPECT_FALSE(h->forward_available());

  h->forward();  // on the last atom: nothing shown, forward stays off
  EXPECT_DOUBLE_EQ(shown_x_lo(), 30);
  EXPECT_EQ(signals_since(), "b+f-");
  EXPECT_EQ(h->atoms().size(), 3u);
}

// An atom is the window as shown, after widening; the widget's own signals
// drive the history.
TEST_F(History, RecordsTheShownWindowAndFollowsTheWidgetsSignals) {
  w->set_view_window(-1, 1, -1, 1);  // shown [-2, 2] x [-1, 1]
  ASSERT_EQ(h->atoms().size(), 1u);
  EXPECT_DOUBLE_EQ(h->current()->x_lo, -2);
  EXPECT_DOUBLE_EQ(h->current()->x_hi, 2);
  EXPECT_DOUBLE_EQ(h->current()->y_lo, -1);
  w->zoom_view(2);
  w->shift_view(1, 0);
  w->resize(300, 100);  // a resize records nothing
  QTest::qWait(10);
  EXPECT_EQ(h->atoms().size(), 3u);
  // the recorded windows, widened again to the new aspect ratio
  w->back();
  EXPECT_DOUBLE_EQ(w->x_min(), -1.5);
  w->forth();
  EXPECT_DOUBLE_EQ(w->x_min(), -0.5);
  emit w->internal_add_to_history();
  EXPECT_EQ(h->atoms().size(), 4u);
  emit w->internal_clear_history();
  EXPECT_TRUE(h->atoms().empty());
  EXPECT_EQ(h->current(), nullptr);
  EXPECT_FALSE(h->backward_available());
  back->clear();
  forth->clear();
  h->backward();  // on an empty history: nothing moves, both report off
  h->forward();
  EXPECT_EQ(back->count(), 2);
  EXPECT_EQ(forth->count(), 2);
  for (const auto* spy : {back.get(), forth.get()})
    for (const auto& args : *spy) EXPECT_FALSE(args.at(0).toBool());
}

}  // namespace
