// Spheres files through the menu, over the real sphere envelope: the
// statistics, the discs filled in their colours, nested faces showing their
// own, and the other diagrams cleared by each load.

#include <VESK/Support/Random.h>

#include "Shared_state.h"
#include "app_test_support.h"

namespace app_test {
namespace {

using Spheres = App_window_test;

// The pixel of the viewer's picture at world (x, y).
QColor at(VESK::Qt_widget& w, const QImage& img, double x, double y) {
  return img.pixelColor(w.to_pixel_x(x), w.to_pixel_y(y));
}

// One disc: two half-circles between (-1, 0) and (1, 0).
TEST_F(Spheres, OneSphereIsOneFilledDisc) {
  ASSERT_TRUE(open_file("&Open Spheres File", write_file("one.txt", "1\n0 0 0 1\n")).empty());
  ASSERT_EQ(engine->last_spheres.size(), 1u);
  ASSERT_TRUE(drawn(*window));
  VESK::Qt_widget& w = *window->widget();
  VESK::Random replay(12345);  // the fixture's colour seed
  const QImage img = picture(w);
  EXPECT_EQ(at(w, img, 0, 0), qcolor(replay.surface_color()));
  EXPECT_EQ(at(w, img, 0, 0.8), at(w, img, 0, 0));
  EXPECT_EQ(at(w, img, 0, 1.5), QColor(Qt::black));
  const auto boxes = closing_boxes([&] { left_press(&w, QPoint(10, 10)); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral("|V|=2 |E|=2 |F|=2"));
}

TEST_F(Spheres, CrossingAndNestedSpheresShowTheirColours) {
  struct Case {
    const char* id;
    const char* text;
    // world points and the index of the sphere whose colour shows there
    std::vector<std::pair<std::pair<double, double>, int>> probes;
  };
  const Case cases[] = {
      // two unit discs side by side, split by x = 1/2
      {"crossing", "2  0 0 0 1  1 0 0 1", {{{-0.5, 0}, 0}, {{1.5, 0}, 1}}},
      // a small sphere below the middle of a large one: its disc is a face
      // inside the large one's hole
      {"nested", "2  0 0 0 9  0 0 -3 1", {{{0, 0}, 1}, {{0.5, 0.5}, 1}, {{2, 0}, 0}, {{0, -2}, 0}}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(open_file("&Open Spheres File", write_file("s.txt", c.text)).empty()) << c.id;
    ASSERT_TRUE(drawn(*window));
    VESK::Random replay(12345);
    std::vector<QColor> colours;
    for (int i = 0; i < 2; ++i) colours.push_back(qcolor(replay.surface_color()));
    VESK::Qt_widget& w = *window->widget();
    const QImage img = picture(w);
    for (const auto& [p, i] : c.probes)
      EXPECT_EQ(at(w, img, p.first, p.second), colours[i])
          << c.id << " at (" << p.first << ", " << p.second << ")";
  }
}

// Each load leaves only its own diagram non-empty.
TEST_F(Spheres, EachLoadClearsTheOtherDiagrams) {
  ASSERT_TRUE(open_file("&Open Spheres File", write_file("s.txt", "1 0 0 0 1")).empty());
  EXPECT_FALSE(spheres_diagram->is_empty());
  EXPECT_EQ(&shown_diagram(), spheres_diagram.get());
  ASSERT_TRUE(
      open_file("&Open Triangles File", write_file("t.txt", "1\n0 0 0  1 0 0  0 1 1\n")).empty());
  EXPECT_FALSE(triangles_diagram->is_empty());
  EXPECT_TRUE(spheres_diagram->is_empty());
  EXPECT_TRUE(planes_diagram->is_empty());
  ASSERT_TRUE(open_file("&Open Spheres File", write_file("s.txt", "1 0 0 0 1")).empty());
  EXPECT_TRUE(triangles_diagram->is_empty());
  EXPECT_FALSE(spheres_diagram->is_empty());
  ASSERT_TRUE(open_file("&Open Planes File", write_file("p.txt", "1 0 0 1 0")).empty());
  EXPECT_TRUE(spheres_diagram->is_empty());
}

}  // namespace
}  // namespace app_test
