// Layers: the activation protocol, attachment, and the widget's event
// dispatch to user and standard layers.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTimerEvent>

#include "viewer_test_support.h"

using VESK::Qt_widget;
using VESK::Qt_widget_layer;
using viewer_test::Recording_layer;
using viewer_test::shown_widget;

namespace {

// Two spies count the signals while the log takes the hook calls, so a call that changes nothing
// must leave all three untouched. Only three steps change the state: activate(), the first
// stateChanged(0) and stateChanged(2), which gives two activations and one deactivation.
TEST(Layer, ActivationReportsOnlyChanges) {
  std::vector<std::string> log;
  Recording_layer l("l", &log);
  QSignalSpy on(&l, &Qt_widget_layer::activated), off(&l, &Qt_widget_layer::deactivated);
  EXPECT_FALSE(l.is_active());
  EXPECT_FALSE(l.deactivate());
  EXPECT_TRUE(l.activate());
  EXPECT_FALSE(l.activate());
  l.stateChanged(1);  // a tri-state middle changes nothing
  EXPECT_TRUE(l.is_active());
  l.stateChanged(0);
  EXPECT_FALSE(l.is_active());
  // The layer is already inactive here. If this call were not ignored, the log would gain a second
  // off-hook entry and the deactivated count would be 2.
  l.stateChanged(0);
  l.stateChanged(2);
  EXPECT_TRUE(l.is_active());
  // the hook sees the new state
  const std::vector<std::string> expected = {"l.on-hook(active)", "l.off-hook(inactive)",
                                             "l.on-hook(active)"};
  EXPECT_EQ(log, expected);
  ASSERT_EQ(on.count(), 2);
  EXPECT_EQ(on.at(0).at(0).value<Qt_widget_layer*>(), &l);
  EXPECT_EQ(off.count(), 1);
}

TEST(Layer, AddingActivatesOnce) {
  Qt_widget w;
  Recording_layer user("u"), standard("s");
  QSignalSpy on(&user, &Qt_widget_layer::activated);
  w.add_layer(&user);
  EXPECT_EQ(on.count(), 1);
  EXPECT_EQ(user.activations, 1);
  EXPECT_EQ(user.widget(), &w);
  // The flag tells the two kinds of attachment apart: it is false after add_layer and true after
  // add_standard_layer.
  EXPECT_FALSE(user.takes_events());
  w.add_standard_layer(&standard);
  EXPECT_TRUE(standard.takes_events());
  EXPECT_EQ(standard.activations, 1);
  EXPECT_TRUE(w.has_active_standard_layer());
  EXPECT_TRUE(w.standard_layer_takes_events());
  // The layer stays active here, so the next check shows that activity alone does not make a
  // standard layer take events; the flag must be set as well.
  standard.set_takes_events(false);
  EXPECT_FALSE(w.standard_layer_takes_events());
  standard.deactivate();
  EXPECT_FALSE(w.has_active_standard_layer());
}

// The id becomes the last part of the generated test's name, so it must be unique in the table and
// hold only letters, digits and underscores.
struct Dispatch_case {
  const char* id;
  bool standard_active;
  bool standard_takes_events;
  std::vector<std::string> expected;  // handler calls, in order
};

// Which layers get a mouse press: the user layers unless an active standard
// layer takes the events, then the active standard layers; an inactive layer
// never.
const Dispatch_case dispatch_cases[] = {
    {"standard_off", false, true, {"u1.press", "u2.press"}},
    {"standard_on_takes", true, true, {"s.press"}},
    {"standard_on_passes", true, false, {"u1.press", "u2.press", "s.press"}},
};

class Dispatch : public ::testing::TestWithParam<Dispatch_case> {};

// Sends one press to a widget with three user layers and one standard layer, then sorts the log
// into specific and generic handler calls and compares both with the table row.
TEST_P(Dispatch, PressReachesTheRightLayers) {
  const Dispatch_case& c = GetParam();
  auto w = shown_widget(100, 100);
  ASSERT_TRUE(w);
  std::vector<std::string> log;
  Recording_layer u1("u1", &log), off("off", &log), u2("u2", &log), s("s", &log);
  w->add_layer(&u1);
  w->add_layer(&off);
  w->add_layer(&u2);
  w->add_standard_layer(&s);
  // The inactive layer sits between u1 and u2, so skipping it must not end the walk over the user
  // layers.
  off.deactivate();
  if (!c.standard_active) s.deactivate();
  // Set after attaching, because a newly added standard layer takes events.
  s.set_takes_events(c.standard_takes_events);
  QSignalSpy signal(w.get(), &Qt_widget::s_mousePressEvent);
  // Adding and deactivating the layers already ran their hooks, which write to the same log.
  log.clear();
  viewer_test::press(w.get(), QPoint(10, 10));
  // The widget's own signal comes once per press, whichever layers are active.
  EXPECT_EQ(signal.count(), 1);
  // the specific handlers; the generic handler follows for the same layers
  std::vector<std::string> specific, generic;
  // Generic entries look like "u1.event:" followed by the event type's number; the rest come from
  // specific handlers such as "u1.press".
  for (const auto& e : log) (e.find(".event:") == std::string::npos ? specific : generic).push_back(e);
  EXPECT_EQ(specific, c.expected);
  // Fatal on purpose: the loop below indexes both vectors with the same i.
  ASSERT_EQ(generic.size(), c.expected.size());
  // Builds the generic entry from the specific one: "s.press" is cut at the dot to "s", then
  // ".event:" and the type number are appended.
  for (std::size_t i = 0; i < generic.size(); ++i)
    EXPECT_EQ(generic[i], c.expected[i].substr(0, c.expected[i].find('.')) + ".event:" +
                              std::to_string(int(QEvent::MouseButtonPress)));
}

// The prefix makes this suite Table/Dispatch, which keeps it apart from the plain Dispatch tests
// below; those do not use the fixture class, and one suite cannot mix fixtures.
INSTANTIATE_TEST_SUITE_P(Table, Dispatch, ::testing::ValuesIn(dispatch_cases),
                         [](const auto& info) { return std::string(info.param.id); });

// The spies check that the widget announces each event exactly once, and the log checks that the
// one active user layer gets them in the order sent.
TEST(Dispatch, EveryInputKindIsAnnouncedThenHandedOn) {
  auto w = shown_widget(100, 100);
  ASSERT_TRUE(w);
  std::vector<std::string> log;
  Recording_layer u("u", &log);
  w->add_layer(&u);
  w->setMouseTracking(true);  // moves without a button
  log.clear();
  QSignalSpy moves(w.get(), &Qt_widget::s_mouseMoveEvent), keys(w.get(), &Qt_widget::s_keyPressEvent),
      wheels(w.get(), &Qt_widget::s_wheelEvent), leaves(w.get(), &Qt_widget::s_leaveEvent),
      enters(w.get(), &Qt_widget::s_enterEvent), releases(w.get(), &Qt_widget::s_mouseReleaseEvent);
  viewer_test::move(w.get(), QPoint(5, 5));
  viewer_test::release(w.get(), QPoint(5, 5));
  viewer_test::key(w.get(), Qt::Key_A);
  // The angle delta of 120 is one notch of an ordinary wheel; the pixel delta is left null.
  QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w.get(), &wheel);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(w.get(), &enter);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(w.get(), &leave);
  EXPECT_EQ(moves.count(), 1);
  EXPECT_EQ(releases.count(), 1);
  EXPECT_EQ(keys.count(), 1);
  EXPECT_EQ(wheels.count(), 1);
  EXPECT_EQ(enters.count(), 1);
  EXPECT_EQ(leaves.count(), 1);
  std::vector<std::string> specific;
  for (const auto& e : log)
    if (e.find(".event:") == std::string::npos) specific.push_back(e);
  const std::vector<std::string> expected = {"u.move", "u.release", "u.key",
                                             "u.wheel", "u.enter", "u.leave"};
  EXPECT_EQ(specific, expected);
}

// Only input, enter and leave events reach a layer's generic handler: a
// timer event of the widget's handed on would run the layer's timerEvent, a
// deferred delete would delete the layer.
TEST(Dispatch, OtherEventsNeverReachTheLayers) {
  auto w = shown_widget(100, 100);
  ASSERT_TRUE(w);
  std::vector<std::string> log;
  // The guarded pointer turns null if an event deletes the layer, so the check below can notice it
  // without touching a dead object.
  QPointer<Recording_layer> l = new Recording_layer("l", &log);
  w->add_layer(l);
  log.clear();
  QTimerEvent timer(12345);
  QApplication::sendEvent(w.get(), &timer);
  QEvent user(QEvent::User);
  QApplication::sendEvent(w.get(), &user);
  QEvent polish(QEvent::PolishRequest);
  QApplication::sendEvent(w.get(), &polish);
  EXPECT_TRUE(l);
  EXPECT_TRUE(log.empty());
  delete l.data();
}

// The widget lists layers through guarded pointers.
TEST(Dispatch, DestroyedLayerIsSkipped) {
  // Two of the three layers are destroyed while still attached; then a redraw and a press make the
  // widget walk its lists for drawing and for dispatch.
  auto w = shown_widget(100, 100);
  ASSERT_TRUE(w);
  std::vector<std::string> log;
  auto gone = std::make_unique<Recording_layer>("gone", &log);
  Recording_layer kept("kept", &log);
  auto gone_standard = std::make_unique<Recording_layer>("gone_std", &log);
  w->add_layer(gone.get());
  w->add_layer(&kept);
  w->add_standard_layer(gone_standard.get());
  gone.reset();
  gone_standard.reset();
  // The standard layer was active when it was destroyed, so a true result would mean that its dead
  // entry still counts.
  EXPECT_FALSE(w->has_active_standard_layer());
  log.clear();
  w->redraw();
  viewer_test::press(w.get(), QPoint(3, 3));
  std::vector<std::string> specific;
  for (const auto& e : log)
    if (e.find(".event:") == std::string::npos) specific.push_back(e);
  // The press reaches the user layer because the destroyed standard layer, which took events, no
  // longer blocks it.
  const std::vector<std::string> expected = {"kept.draw", "kept.press"};
  EXPECT_EQ(specific, expected);
}

}  // namespace
