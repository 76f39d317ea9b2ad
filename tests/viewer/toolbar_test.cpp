// The standard toolbar and its tools: the button group with its second-click
// rule, zoom rectangle, focus and hand tools, mouse coordinates, and the
// history buttons.

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QSignalSpy>
#include <QStatusBar>

#include <set>

#include "Qt_widget_focus.h"
#include "Qt_widget_handtool.h"
#include "Qt_widget_history.h"
#include "Qt_widget_kernel.h"
#include "Qt_widget_show_mouse_coordinates.h"
#include "Qt_widget_standard_toolbar.h"
#include "Qt_widget_zoomrect.h"
#include "viewer_test_support.h"

using VESK::Qt_widget;
using VESK::Qt_widget_standard_toolbar;
using viewer_test::Recording_layer;
using viewer_test::mouse;
using viewer_test::move;
using viewer_test::picture;
using viewer_test::press;
using viewer_test::release;

namespace {

// A main window with a viewer as its central widget and the standard toolbar,
// like the application's.
struct Window {
  // The order matters: the toolbar exists before the view window is set, so its history records
  // that window as the first atom. The window is set after showing, when the widget has its real
  // size. The exposure result is stored because a constructor cannot use gtest's fatal assertions;
  // each test asserts it first.
  explicit Window(int width = 600, int height = 400) {
    widget = new Qt_widget(&main);
    main.setCentralWidget(widget);
    toolbar = new Qt_widget_standard_toolbar(widget, &main, "ST");
    main.resize(width, height);
    main.show();
    exposed = QTest::qWaitForWindowExposed(&main);
    widget->set_view_window(-1, 1, -1, 1);
  }
  // Looks the button up by its object name and returns null when there is none.
  QToolButton* button(const char* name) const {
    return toolbar->findChild<QToolButton*>(QString::fromUtf8(name));
  }
  // The shape alone is not enough: two pixmap cursors share the shape Qt::BitmapCursor and differ
  // only in their images.
  bool same_cursor(const QCursor& c) const {
    return widget->cursor().shape() == c.shape() &&
           widget->cursor().pixmap().toImage() == c.pixmap().toImage();
  }

  // Owns the viewer, which is created as its child.
  QMainWindow main;
  Qt_widget* widget = nullptr;
  Qt_widget_standard_toolbar* toolbar = nullptr;
  bool exposed = false;
};

// The name is the object name used for lookup; the label must appear both as the button's text and
// as its tooltip.
struct Button_case {
  const char* name;
  const char* label;
  int group_id;  // -1 outside the group
};

// Only the four buttons with an id from 0 to 3 exclude one another. "nolayer" is a member so that
// the exclusive group has a button to check when no tool is on.
const Button_case button_cases[] = {
    {"History Back", "History Back", -1},
    {"History Forward", "History Forward", -1},
    {"Zoom in", "Scaling factor X2", -1},
    {"Zoom out", "Scaling factor 1/2", -1},
    {"nolayer", "Deactivate Standard Layer", 0},
    {"focus on region", "Focus on region", 1},
    {"focus", "Focus on point", 2},
    {"handtool", "Pan tool", 3},
    {"mouse", "Mouse Coordinates", -1},
};

TEST(Toolbar, StartsWithTheToolsOffAndTheCoordinatesOn) {
  Window win;
  ASSERT_TRUE(win.exposed);
  auto* tb = win.toolbar;
  EXPECT_EQ(tb->objectName(), "ST");
  EXPECT_STREQ(tb->metaObject()->className(), "VESK::Qt_widget_standard_toolbar");
  EXPECT_STREQ(tb->history()->metaObject()->className(), "VESK::Qt_widget_history");
  // The hand tool reports its base class, unlike the history above: className() names the nearest
  // class that has a meta-object of its own.
  EXPECT_STREQ(tb->handtool()->metaObject()->className(), "VESK::Qt_widget_layer");
  EXPECT_EQ(tb->windowTitle(), "Qt_widget standard toolbar");
  EXPECT_EQ(tb->button_group()->objectName(), "My_group");
  EXPECT_TRUE(tb->button_group()->exclusive());
  for (const Button_case& c : button_cases) {
    QToolButton* b = win.button(c.name);
    ASSERT_NE(b, nullptr) << c.name;
    EXPECT_EQ(b->text(), c.label);
    EXPECT_EQ(b->toolTip(), c.label);
    EXPECT_FALSE(b->icon().isNull()) << c.name;
    // QButtonGroup::id() returns -1 for a button outside the group, which is what the table holds
    // for those.
    EXPECT_EQ(tb->button_group()->id(b), c.group_id) << c.name;
  }
  EXPECT_TRUE(win.button("nolayer")->isChecked());
  EXPECT_TRUE(win.button("mouse")->isChecked());
  EXPECT_EQ(tb->zoomrect()->objectName(), "zoomrectlayer");
  EXPECT_EQ(tb->focus_tool()->objectName(), "focuslayer");
  EXPECT_EQ(tb->handtool()->objectName(), "handtoollayer");
  EXPECT_EQ(tb->mouse_coordinates()->objectName(), "showcoordlayer");
  EXPECT_EQ(tb->history()->objectName(), "standard history");
  EXPECT_FALSE(tb->zoomrect()->is_active());
  EXPECT_FALSE(tb->focus_tool()->is_active());
  EXPECT_FALSE(tb->handtool()->is_active());
  EXPECT_TRUE(tb->mouse_coordinates()->is_active());
  // The coordinates tool is an active standard layer here, yet it lets events through to the user
  // layers.
  EXPECT_FALSE(win.widget->standard_layer_takes_events());
  EXPECT_TRUE(win.widget->hasMouseTracking());
  // the window set after the toolbar is the first atom: nothing to step to
  EXPECT_EQ(tb->history()->atoms().size(), 1u);
  EXPECT_FALSE(win.button("History Back")->isEnabled());
  EXPECT_FALSE(win.button("History Forward")->isEnabled());
  // One zoom adds a second atom, so stepping back becomes possible; the click then returns to the
  // first atom and the two buttons swap their states.
  const double s = win.widget->x_scale();
  win.widget->zoom_view(2);
  EXPECT_TRUE(win.button("History Back")->isEnabled());
  win.button("History Back")->click();
  EXPECT_DOUBLE_EQ(win.widget->x_scale(), s);
  EXPECT_FALSE(win.button("History Back")->isEnabled());
  EXPECT_TRUE(win.button("History Forward")->isEnabled());
}

// An exclusive group does not uncheck its checked button on a click, so switching a tool off means
// moving the check to "nolayer". The test reads both the layer's state and that button after each
// second click.
TEST(Toolbar, SecondClickOnTheActiveToolSwitchesItOff) {
  Window win;
  ASSERT_TRUE(win.exposed);
  auto* hand = win.toolbar->handtool();
  win.button("handtool")->click();
  EXPECT_TRUE(hand->is_active());
  EXPECT_TRUE(win.widget->standard_layer_takes_events());
  win.button("focus")->click();  // the group switches the hand tool off
  EXPECT_FALSE(hand->is_active());
  EXPECT_TRUE(win.toolbar->focus_tool()->is_active());
  win.button("focus")->click();
  EXPECT_FALSE(win.toolbar->focus_tool()->is_active());
  EXPECT_TRUE(win.button("nolayer")->isChecked());
  win.button("handtool")->click();
  win.button("handtool")->click();
  EXPECT_FALSE(hand->is_active());
  EXPECT_TRUE(win.button("nolayer")->isChecked());
  EXPECT_FALSE(win.widget->standard_layer_takes_events());
  // The click that switched the tool off must not be remembered as its last click, or this one
  // would count as a second click again.
  win.button("handtool")->click();  // and on again
  EXPECT_TRUE(hand->is_active());
}

// Each toolbar remembers its own last click: switching on the hand tool in one
// window does not make the first click in another window a second click.
TEST(Toolbar, TwoWindowsDoNotDisturbEachOther) {
  Window one, two;
  ASSERT_TRUE(one.exposed && two.exposed);
  one.button("handtool")->click();
  two.button("handtool")->click();
  EXPECT_TRUE(one.toolbar->handtool()->is_active());
  EXPECT_TRUE(two.toolbar->handtool()->is_active());
  // This is the second click in the first window only, so the other window's tool must stay on.
  one.button("handtool")->click();
  EXPECT_FALSE(one.toolbar->handtool()->is_active());
  EXPECT_TRUE(two.toolbar->handtool()->is_active());
}

TEST(Toolbar, ZoomButtonsAndToolsTakeThePressFromUserLayers) {
  Window win;
  ASSERT_TRUE(win.exposed);
  const double s = win.widget->x_scale();
  win.button("Zoom in")->click();
  win.button("Zoom in")->click();
  // Two clicks multiply the scale by 2 x 2 = 4, and the two clicks below divide it by 4 again.
  EXPECT_DOUBLE_EQ(win.widget->x_scale(), 4 * s);
  win.button("Zoom out")->click();
  win.button("Zoom out")->click();
  EXPECT_DOUBLE_EQ(win.widget->x_scale(), s);

  std::vector<std::string> log;
  Recording_layer statistics("stats", &log);
  win.widget->add_layer(&statistics);
  // Counts the presses that got past the toolbar's tools to the user layer; it reads the log anew
  // on each call.
  auto presses = [&] {
    return std::count(log.begin(), log.end(), std::string("stats.press"));
  };
  press(win.widget, QPoint(20, 20));
  release(win.widget, QPoint(20, 20));
  EXPECT_EQ(presses(), 1);  // only the coordinates tool is on: it passes
  for (const char* tool : {"focus on region", "focus", "handtool"}) {
    win.button(tool)->click();
    // Shift keeps the zoom rectangle from starting a drag, but the press must still be kept from
    // the user layer: an active tool takes it whether or not it uses it.
    press(win.widget, QPoint(20, 20), Qt::ShiftModifier);
    release(win.widget, QPoint(20, 20), Qt::ShiftModifier);
    EXPECT_EQ(presses(), 1) << tool;
    // The second click switches the tool off, so the next round starts with no tool on.
    win.button(tool)->click();
  }
  press(win.widget, QPoint(20, 20));
  EXPECT_EQ(presses(), 2);
}

// Starts each test with the zoom tool on, no drag under way and a triangle drawn, and keeps the
// picture without a band for comparison.
class Zoomrect : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(win.exposed);
    w = win.widget;
    tool = win.toolbar->zoomrect();
    // Both settings are read before the click below, since activating the tool replaces them.
    old_policy = w->focusPolicy();
    old_shape = w->cursor().shape();
    win.button("focus on region")->click();
    ASSERT_TRUE(tool->is_active());
    // something under the band, so that restoring it means something
    w->current_painter().setBrush(QColor(40, 90, 160));
    *w << std::vector<VESK::Simple_cartesian<double>::Point_2>{{-0.5, -0.5}, {0.5, -0.5}, {0, 0.5}};
    // Taken with the tool already active, so any later difference comes from the band and not from
    // switching the tool on.
    before = picture(*w);
  }
  Window win;
  Qt_widget* w = nullptr;
  VESK::Qt_widget_zoomrect* tool = nullptr;
  Qt::FocusPolicy old_policy = Qt::NoFocus;
  Qt::CursorShape old_shape = Qt::ArrowCursor;
  QImage before;
};

TEST_F(Zoomrect, ReleaseSetsTheWindowToTheDraggedRectangle) {
  EXPECT_EQ(w->cursor().shape(), Qt::CrossCursor);
  EXPECT_EQ(w->focusPolicy(), Qt::StrongFocus);
  const std::size_t atoms = win.toolbar->history()->atoms().size();
  // Converted before the drag, because the release changes the mapping. Pixel y grows downwards
  // and world y upwards, so y0, from pixel 50, is the top edge and y1, from pixel 250, the bottom.
  const double x0 = w->to_world_x(100), y0 = w->to_world_y(50);
  const double x1 = w->to_world_x(300), y1 = w->to_world_y(250);
  press(w, QPoint(100, 50));
  move(w, QPoint(200, 150));
  move(w, QPoint(300, 250));
  EXPECT_NE(picture(*w), before);
  release(w, QPoint(300, 250));
  EXPECT_FALSE(tool->is_dragging());
  // the rectangle shown whole, widened along one axis, centred on it
  EXPECT_LE(w->x_min(), x0);
  EXPECT_GE(w->x_max(), x1);
  EXPECT_LE(w->y_min(), y1);
  EXPECT_GE(w->y_max(), y0);
  // One axis must fit the rectangle exactly; only the other is widened to the widget's aspect
  // ratio. The test accepts either, since the toolbar and window decide the widget's real size.
  EXPECT_TRUE(w->x_min() == x0 || w->y_min() == y1);
  EXPECT_DOUBLE_EQ((w->x_min() + w->x_max()) / 2, (x0 + x1) / 2);
  // The moves add nothing to the history; only the release records a window.
  EXPECT_EQ(win.toolbar->history()->atoms().size(), atoms + 1);
  // switching the tool off restores cursor and focus policy
  win.button("focus on region")->click();
  EXPECT_FALSE(tool->is_active());
  EXPECT_EQ(w->cursor().shape(), old_shape);
  EXPECT_EQ(w->focusPolicy(), old_policy);
}

// A rectangle without width cannot become a view window, so the release at x = 100 leaves both the
// view and the pressed corner as they were. The drag then goes on without a button until a release
// at x = 250 completes it.
TEST_F(Zoomrect, ReleaseAtThePressLineKeepsTheDragGoing) {
  const double x_lo = w->x_min();
  press(w, QPoint(100, 50));
  move(w, QPoint(100, 200));
  release(w, QPoint(100, 200));  // no width: nothing happens
  EXPECT_TRUE(tool->is_dragging());
  EXPECT_DOUBLE_EQ(w->x_min(), x_lo);
  move(w, QPoint(250, 200));  // the band follows the pointer
  EXPECT_NE(picture(*w), before);
  release(w, QPoint(250, 200));
  EXPECT_FALSE(tool->is_dragging());
  EXPECT_NE(w->x_min(), x_lo);
}

TEST_F(Zoomrect, EscapeRestoresThePictureByteForByte) {
  press(w, QPoint(100, 50));
  move(w, QPoint(220, 160));
  move(w, QPoint(260, 120));
  // Makes the comparison below meaningful: a band must be on the screen before Escape can be shown
  // to remove it.
  ASSERT_NE(picture(*w), before);
  viewer_test::key(w, Qt::Key_Escape);
  EXPECT_EQ(picture(*w), before);
  EXPECT_FALSE(tool->is_dragging());
  const double x_lo = w->x_min();
  // Escape discarded the corner, so this release has no rectangle to show and the view must not
  // move.
  release(w, QPoint(260, 120));  // the drag is over: nothing
  EXPECT_DOUBLE_EQ(w->x_min(), x_lo);
}

// Leaving removes the band from the picture but keeps the pressed corner, so that a later release
// can still finish the drag.
TEST_F(Zoomrect, LeavingHidesTheBandButKeepsTheDrag) {
  press(w, QPoint(100, 50));
  move(w, QPoint(220, 160));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(w, &leave);
  EXPECT_EQ(picture(*w), before);
  EXPECT_TRUE(tool->is_dragging());
  move(w, QPoint(230, 170));
  release(w, QPoint(230, 170));
  EXPECT_FALSE(tool->is_dragging());
}

// A release without a counted press (a press with Shift held, or none at all)
// has no corner: it is ignored.
TEST_F(Zoomrect, ReleaseWithoutACountedPressIsIgnored) {
  // Tries three ways to have no corner: no press at all, a left press with Shift, and a press with
  // the right button. The view limits must stay equal throughout.
  const double x_lo = w->x_min(), y_lo = w->y_min();
  release(w, QPoint(300, 250));
  press(w, QPoint(100, 50), Qt::ShiftModifier);
  EXPECT_FALSE(tool->is_dragging());
  release(w, QPoint(300, 250));
  mouse(w, QEvent::MouseButtonPress, QPoint(100, 50), Qt::RightButton);
  EXPECT_FALSE(tool->is_dragging());
  EXPECT_DOUBLE_EQ(w->x_min(), x_lo);
  EXPECT_DOUBLE_EQ(w->y_min(), y_lo);
}

TEST(Focus, ClickCentresOnThePointAtTheSameScales) {
  Window win;
  ASSERT_TRUE(win.exposed);
  Qt_widget* w = win.widget;
  auto* focus = win.toolbar->focus_tool();
  const Qt::CursorShape old_shape = w->cursor().shape();
  win.button("focus")->click();
  ASSERT_TRUE(focus->is_active());
  EXPECT_EQ(focus->frame_state(), 1);
  const double s = w->x_scale();
  const double width = w->x_max() - w->x_min();
  const std::size_t atoms = win.toolbar->history()->atoms().size();
  // The world point must be computed before the click, because pixel (50, 40) means another point
  // once the view has moved.
  const double wx = w->to_world_x(50), wy = w->to_world_y(40);
  press(w, QPoint(50, 40));
  release(w, QPoint(50, 40));
  EXPECT_DOUBLE_EQ(w->x_scale(), s);
  EXPECT_DOUBLE_EQ((w->x_min() + w->x_max()) / 2, wx);
  EXPECT_DOUBLE_EQ((w->y_min() + w->y_max()) / 2, wy);
  // The limits are recomputed around the new centre, so the width may differ by rounding; hence
  // the small tolerance.
  EXPECT_NEAR(w->x_max() - w->x_min(), width, 1e-12);
  EXPECT_EQ(win.toolbar->history()->atoms().size(), atoms + 1);
  // the cursor runs through the three frames while the tool is on
  std::set<int> seen;
  // Polls every 5 ms, up to 400 times, which is at least two seconds in the worst case, and stops
  // as soon as each of the three frames has been seen.
  for (int i = 0; i < 400 && seen.size() < 3; ++i) {
    QTest::qWait(5);
    for (int f = 0; f < 3; ++f)
      if (win.same_cursor(focus->frame(f))) seen.insert(f);
  }
  EXPECT_EQ(seen.size(), 3u);
  win.button("focus")->click();
  EXPECT_EQ(w->cursor().shape(), old_shape);
}

// The content follows the pointer, so the limits move the opposite way. Dragging 50 pixels right
// lowers x_min by 50 / s; dragging 20 pixels down raises y_min by 20 / s, as pixel y grows
// downwards.
TEST(Hand, DragPansByTheDraggedDistance) {
  Window win;
  ASSERT_TRUE(win.exposed);
  Qt_widget* w = win.widget;
  auto* hand = win.toolbar->handtool();
  const Qt::CursorShape old_shape = w->cursor().shape();
  win.button("handtool")->click();
  EXPECT_TRUE(win.same_cursor(hand->open_hand()));
  const QImage before = picture(*w);
  const double s = w->x_scale(), x_lo = w->x_min(), y_lo = w->y_min();
  press(w, QPoint(100, 100));
  EXPECT_TRUE(win.same_cursor(hand->closed_hand()));
  move(w, QPoint(150, 120));
  const QImage one = picture(*w);
  EXPECT_NE(one, before);
  move(w, QPoint(200, 40));
  // Returns to the earlier position after a detour: any remains of the drawing at (200, 40) would
  // make this picture differ from the first.
  move(w, QPoint(150, 120));
  EXPECT_EQ(picture(*w), one);  // the earlier line and text were erased
  release(w, QPoint(150, 120));
  EXPECT_TRUE(win.same_cursor(hand->open_hand()));
  EXPECT_FALSE(hand->is_dragging());
  EXPECT_DOUBLE_EQ(w->x_scale(), s);
  EXPECT_NEAR(w->x_min(), x_lo - 50 / s, 1e-12);
  EXPECT_NEAR(w->y_min(), y_lo + 20 / s, 1e-12);
  // a release without a counted press does not pan
  release(w, QPoint(10, 10));
  // The view still shows the result of the single drag, as the stray release found no press to
  // measure from.
  EXPECT_NEAR(w->x_min(), x_lo - 50 / s, 1e-12);
  win.button("handtool")->click();
  EXPECT_EQ(w->cursor().shape(), old_shape);
}

TEST(MouseCoordinates, StatusBarShowsTheWorldPointUntilSwitchedOff) {
  Window win(400, 400);
  ASSERT_TRUE(win.exposed);
  Qt_widget* w = win.widget;
  // 64 pixels per unit; pixel 20 is x = 0.5 and pixel 40 is y = -0.25
  w->set_view_window(0.1875, 0.1875 + w->width() / 64.0, 0.375 - w->height() / 64.0, 0.375, true);
  // Pixel 20 gives 0.1875 + 20/64 = 0.5 and pixel 40 gives 0.375 - 40/64 = -0.25. These fractions
  // are exact in binary, so the text below has no rounding digits.
  ASSERT_DOUBLE_EQ(w->to_world_x(20), 0.5);
  ASSERT_DOUBLE_EQ(w->to_world_y(40), -0.25);
  move(w, QPoint(20, 40));
  // Each number is padded with spaces to 20 characters: "0.5" has 3 and gets 17, "-0.25" has 5 and
  // gets 15.
  const QString expected = QString("x=0.5") + QString(17, ' ') + " y=-0.25" + QString(15, ' ');
  EXPECT_EQ(win.main.statusBar()->currentMessage(), expected);
  win.button("mouse")->click();
  EXPECT_FALSE(win.toolbar->mouse_coordinates()->is_active());
  // Switching the tool off clears the last message at once, without waiting for another move; the
  // move below must not bring it back.
  EXPECT_TRUE(win.main.statusBar()->currentMessage().isEmpty());
  move(w, QPoint(30, 30));
  EXPECT_TRUE(win.main.statusBar()->currentMessage().isEmpty());
}

}  // namespace
