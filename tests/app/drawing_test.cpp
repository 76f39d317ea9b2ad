// The picture of the shown diagram: faces in their first surface's colour
// by exclusive-or (holes open, nested faces in their own colour whatever the
// order), blue edges and red vertices on top, each under its flag.

#include "Clip_face_functor.h"
#include "Qt_layer_show_diag.h"
#include "app_test_support.h"

namespace app_test {
namespace {

const VESK::Color rose(200, 40, 90), lime(130, 220, 60), sky(150, 120, 250);

Polygon square(double x0, double y0, double x1, double y1) {
  return {Double_point(x0, y0), Double_point(x1, y0), Double_point(x1, y1), Double_point(x0, y1)};
}

class Drawing : public App_window_test {
 protected:
  // Shows the diagram as the triangles diagram over the window [-1, 1]^2
  // (widened) and returns the picture after the next tick.
  QImage shown(std::unique_ptr<Stub_diagram> d) {
    EXPECT_TRUE(drawn(*window));
    triangles_diagram = std::move(d);
    window->widget()->set_view_window(-1, 1, -1, 1);
    ++current_state;
    EXPECT_TRUE(drawn(*window));
    return picture(*window->widget());
  }
  QColor at(const QImage& img, double x, double y) {
    const VESK::Qt_widget& w = *window->widget();
    return img.pixelColor(w.to_pixel_x(x), w.to_pixel_y(y));
  }
};

//   +----+      +----+
//   |rose|      |lime|
//   +----+      +----+
TEST_F(Drawing, TwoDisjointTrianglesShowTheirColoursEdgesAndVertices) {
  const auto make = [] {
    auto d = std::make_unique<Stub_diagram>();
    d->v = 10, d->h = 20, d->f = 4;
    d->faces = {{rose, {{Double_point(-0.9, -0.5), Double_point(-0.1, -0.5), Double_point(-0.5, 0.5)}}, {}},
                {lime, {{Double_point(0.1, -0.5), Double_point(0.9, -0.5), Double_point(0.5, 0.5)}}, {}}};
    d->points = {{-0.9, -0.5}, {-0.1, -0.5}, {-0.5, 0.5}, {0.1, -0.5}, {0.9, -0.5}, {0.5, 0.5}};
    d->segments.emplace_back(VESK::Point_2<K>(-0.9, -0.5), VESK::Point_2<K>(-0.1, -0.5));
    return d;
  };
  QImage img = shown(make());
  EXPECT_EQ(at(img, -0.5, -0.2), qcolor(rose));
  EXPECT_EQ(at(img, 0.5, -0.2), qcolor(lime));
  EXPECT_EQ(at(img, 0, 0.8), QColor(Qt::black));
  EXPECT_EQ(count_color(img, Qt::blue), 0);
  EXPECT_EQ(count_color(img, Qt::red), 0);

  show_edges = show_vertices = true;
  img = shown(make());
  // the edge lies on top of the face it bounds, the discs on top of both
  EXPECT_GT(count_color(img, Qt::blue), 50);
  EXPECT_EQ(at(img, -0.5, -0.5), QColor(Qt::blue));
  EXPECT_EQ(at(img, 0.5, 0.5), QColor(Qt::red));
  EXPECT_EQ(at(img, -0.9, -0.5), QColor(Qt::red));
  EXPECT_EQ(at(img, 0.5, -0.2), qcolor(lime));

  show_faces = false;
  img = shown(make());
  EXPECT_EQ(count_color(img, qcolor(rose)) + count_color(img, qcolor(lime)), 0);
  show_edges = show_vertices = false;
  img = shown(make());
  EXPECT_EQ(count_color(img, Qt::black), img.width() * img.height());
}

//   +-----------------+
//   | rose            |
//   |   +---------+   |
//   |   |  hole   |   |
//   |   |  +---+  |   |
//   |   |  |sky|  |   |
//   |   |  +---+  |   |
//   |   +---------+   |
//   +-----------------+
TEST_F(Drawing, AFaceInAHoleShowsItsOwnColourInEitherOrder) {
  for (bool inner_first : {false, true}) {
    auto d = std::make_unique<Stub_diagram>();
    d->v = 16, d->h = 32, d->f = 5;
    const Stub_face outer{rose, {square(-0.9, -0.9, 0.9, 0.9)}, {square(-0.6, -0.6, 0.6, 0.6)}};
    const Stub_face inner{sky, {square(-0.3, -0.3, 0.3, 0.3)}, {}};
    d->faces = inner_first ? std::vector<Stub_face>{inner, outer}
                           : std::vector<Stub_face>{outer, inner};
    const QImage img = shown(std::move(d));
    EXPECT_EQ(at(img, 0, 0), qcolor(sky)) << inner_first;
    EXPECT_EQ(at(img, 0.45, 0), QColor(Qt::black)) << inner_first;  // in the hole, outside sky
    EXPECT_EQ(at(img, 0.75, 0), qcolor(rose)) << inner_first;
    EXPECT_EQ(at(img, 0, 0.95), QColor(Qt::black)) << inner_first;
  }
}

// The face of a planes diagram without edges is the window polygon: it
// covers the whole picture however the view is zoomed or moved.
TEST_F(Drawing, OnePlaneFillsTheWindowAfterAnyZoom) {
  ASSERT_TRUE(drawn(*window));  // the first tick
  planes_diagram = whole_plane(lime);
  ++current_state;
  ASSERT_TRUE(drawn(*window));
  VESK::Qt_widget& w = *window->widget();
  const auto all_lime = [&] {
    const QImage img = picture(w);
    return count_color(img, qcolor(lime)) == img.width() * img.height();
  };
  EXPECT_TRUE(all_lime());
  w.zoom_view(16);
  EXPECT_TRUE(all_lime());
  w.zoom_view(1.0 / 4096);
  EXPECT_TRUE(all_lime());
  w.set_view_window(1e6, 1e6 + 3, -5e5, -5e5 + 1);
  EXPECT_TRUE(all_lime());
}

// A diagram with nothing but its frame draws nothing.
TEST_F(Drawing, EmptyDiagramsLeaveThePictureBlack) {
  show_edges = show_vertices = true;
  const QImage img = shown(std::make_unique<Stub_diagram>());
  EXPECT_EQ(count_color(img, Qt::black), img.width() * img.height());
}

// Boundary cycles walked from a given halfedge along next pointers, each
// halfedge giving its source point.
struct Fake_vertex {
  VESK::Point_2<K> p;
  const VESK::Point_2<K>& point() const { return p; }
};
struct Fake_halfedge {
  const Fake_vertex* src;
  const Fake_halfedge* nxt;
  const Fake_vertex* source() const { return src; }
  const Fake_halfedge* next() const { return nxt; }
};

TEST(Polygons, ACycleGivesItsSourcePointsFromItsGivenHalfedge) {
  const Fake_vertex a{VESK::Point_2<K>(0, 0)}, b{VESK::Point_2<K>(1, 0)},
      c{VESK::Point_2<K>(K::FT(1) / K::FT(3), K::FT(2))};
  Fake_halfedge ab{&a, nullptr}, bc{&b, nullptr}, ca{&c, nullptr};
  ab.nxt = &bc, bc.nxt = &ca, ca.nxt = &ab;
  const Polygon p = cycle_polygon(static_cast<const Fake_halfedge*>(&bc));
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].x(), 1);
  EXPECT_DOUBLE_EQ(p[1].x(), 1.0 / 3);
  EXPECT_EQ(p[1].y(), 2);
  EXPECT_EQ(p[2].x(), 0);
}

// The clip functor collects exactly the faces that lie in the box face and in
// the copy face, each as its outer boundary from its outer halfedge.
struct Fake_face {
  const Fake_halfedge* outer;
  const Fake_halfedge* outer_halfedge() const { return outer; }
};

TEST(Polygons, TheClipFunctorCollectsFacesInBothChosenFaces) {
  const Fake_vertex a{VESK::Point_2<K>(0, 0)}, b{VESK::Point_2<K>(2, 0)}, c{VESK::Point_2<K>(0, 2)};
  Fake_halfedge ab{&a, nullptr}, bc{&b, nullptr}, ca{&c, nullptr};
  ab.nxt = &bc, bc.nxt = &ca, ca.nxt = &ab;
  const Fake_face result{&ca};
  const int box = 1, other_box = 2;
  const char copy = 'c', other_copy = 'd';
  std::vector<Polygon> out;
  Clip_face_functor f(box, copy, std::back_inserter(out));
  f.on_new_vertex(box, copy, 0);
  f.on_new_edge(box, copy, 0);
  f.on_new_face(other_box, copy, &result);
  f.on_new_face(box, other_copy, &result);
  EXPECT_TRUE(out.empty());
  f.on_new_face(box, copy, &result);
  ASSERT_EQ(out.size(), 1u);
  ASSERT_EQ(out[0].size(), 3u);
  EXPECT_EQ(out[0][0].y(), 2);  // from the outer halfedge's source
  EXPECT_EQ(out[0][1].x(), 0);
  EXPECT_EQ(out[0][2].x(), 2);
}

}  // namespace
}  // namespace app_test
