// The diagram interface over real minimization diagrams (arrangements over
// the envelope's records), built here edge by edge with their surfaces set by
// hand: counts, fitting points, faces with holes, edges and vertices, and the
// plane diagram's whole-plane face.

#include <VESK/Arr_insertion.h>
#include <VESK/Arrangement_2.h>
#include <VESK/Envelope_3/Envelope_pm_dcel.h>
#include <VESK/Linear_traits_2.h>
#include <VESK/Segment_traits_2.h>

#include <fstream>
#include <sstream>

#include "Diagram_kinds.h"
#include "Surface_files.h"
#include "Envelope_diagram_adapter.h"
#include "Plane_face_clip.h"
#include "Qt_layer_show_statitics.h"
#include "app_test_support.h"
#include "support/Arr_test_insertion.h"
#include "support/Arr_validator.h"

namespace app_test {
namespace {

using Seg_traits = VESK::Segment_traits_2<K>;
using Lin_traits = VESK::Linear_traits_2<K>;
using Triangle_diagram = VESK::Arrangement_2<Seg_traits, VESK::Envelope_pm_dcel<Seg_traits, VESK::Color>>;
using Plane_diagram = VESK::Arrangement_2<Lin_traits, VESK::Envelope_pm_dcel<Lin_traits, VESK::Color>>;
using Triangles = Envelope_diagram_adapter<Triangle_diagram, Bounded_outer>;
using Planes = Envelope_diagram_adapter<Plane_diagram, Plane_outer<Plane_diagram::Halfedge>>;

const VESK::Color rose(200, 40, 90), lime(130, 220, 60), sky(150, 120, 250);

K::Point_2 pt(int x, int y, int d = 10) { return K::Point_2(K::FT(x) / K::FT(d), K::FT(y) / K::FT(d)); }

void add_cycle(Triangle_diagram& d, const std::vector<K::Point_2>& corners) {
  for (std::size_t i = 0; i < corners.size(); ++i)
    VESK::test::insert_non_crossing(
        d, Seg_traits::X_monotone_curve_2(corners[i], corners[(i + 1) % corners.size()]));
}

// The bounded face whose outer boundary has a vertex at p.
template <class Diagram>
typename Diagram::Face* face_at_corner(Diagram& d, const K::Point_2& p, bool with_hole) {
  for (auto f = d.faces_begin(); f != d.faces_end(); ++f) {
    if (f->is_unbounded() || (f->number_of_holes() > 0) != with_hole) continue;
    auto* first = f->outer_halfedge();
    auto* h = first;
    do {
      if (!h->target()->has_null_point() && K::compare_xy(h->target()->point(), p) == VESK::EQUAL) return &*f;
      h = h->next();
    } while (h != first);
  }
  return nullptr;
}

class Adapter : public App_window_test {
 protected:
  QImage shown_as_triangles(std::unique_ptr<Surface_diagram> d) {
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

//   /\      /\        two triangles, each its own face
//  /__\    /__\       .
TEST_F(Adapter, TwoTrianglesGiveTheirCountsPointsAndColours) {
  auto a = std::make_unique<Triangles>();
  Triangle_diagram& d = a->diagram();
  add_cycle(d, {pt(-9, -5), pt(-1, -5), pt(-5, 5)});
  add_cycle(d, {pt(1, -5), pt(9, -5), pt(5, 5)});
  ASSERT_TRUE(VESK::test::arr_is_valid(d));
  face_at_corner(d, pt(-5, 5), false)->set_single_surface(rose);
  face_at_corner(d, pt(5, 5), false)->set_single_surface(lime);
  d.unbounded_face()->set_empty_data();
  EXPECT_EQ(diagram_size_text(*a), QStringLiteral("|V|=6 |E|=6 |F|=3"));
  std::vector<std::pair<double, double>> points;
  a->for_each_finite_point([&](double x, double y) { points.emplace_back(x, y); });
  EXPECT_EQ(points.size(), 6u);

  show_edges = show_vertices = true;
  const QImage img = shown_as_triangles(std::move(a));
  EXPECT_EQ(at(img, -0.5, -0.2), qcolor(rose));
  EXPECT_EQ(at(img, 0.5, -0.2), qcolor(lime));
  EXPECT_EQ(at(img, 0, 0), QColor(Qt::black));
  EXPECT_EQ(at(img, -0.5, -0.5), QColor(Qt::blue));  // the bottom edge, inside no disc
  EXPECT_EQ(at(img, 0.9, -0.5), QColor(Qt::red));
}

//   +-----------------+
//   | rose   +------+ |
//   |        | none | |      the face between the outer and the middle square
//   |        | +--+ | |      carries rose, the one between the middle and the
//   |        | |sk| | |      inner square nothing, the inner one sky
//   |        | +--+ | |
//   |        +------+ |
//   +-----------------+
TEST_F(Adapter, HolesShowWhatLiesBehindThem) {
  auto a = std::make_unique<Triangles>();
  Triangle_diagram& d = a->diagram();
  add_cycle(d, {pt(-9, -9), pt(9, -9), pt(9, 9), pt(-9, 9)});
  add_cycle(d, {pt(-6, -6), pt(6, -6), pt(6, 6), pt(-6, 6)});
  add_cycle(d, {pt(-3, -3), pt(3, -3), pt(3, 3), pt(-3, 3)});
  ASSERT_TRUE(VESK::test::arr_is_valid(d));
  face_at_corner(d, pt(9, 9), true)->set_single_surface(rose);
  face_at_corner(d, pt(6, 6), true)->set_empty_data();
  face_at_corner(d, pt(3, 3), false)->set_single_surface(sky);
  EXPECT_EQ(diagram_size_text(*a), QStringLiteral("|V|=12 |E|=12 |F|=4"));
  const QImage img = shown_as_triangles(std::move(a));
  EXPECT_EQ(at(img, 0, 0), qcolor(sky));
  EXPECT_EQ(at(img, 0.45, 0), QColor(Qt::black));
  EXPECT_EQ(at(img, 0.75, 0), qcolor(rose));
  EXPECT_EQ(at(img, 0.95, 0.95), QColor(Qt::black));
}

// A planes diagram of one plane holds its frame alone: empty for the
// statistics, yet its face fills the window.
TEST_F(Adapter, OnePlaneFillsTheWindowAndCountsAsEmpty) {
  ASSERT_TRUE(drawn(*window));
  auto a = std::make_unique<Planes>();
  a->diagram().unbounded_face()->set_single_surface(lime);
  EXPECT_TRUE(a->is_empty());
  EXPECT_EQ(diagram_size_text(*a), QStringLiteral("|V|=0 |E|=0 |F|=0"));
  planes_diagram = std::move(a);
  ++current_state;
  ASSERT_TRUE(drawn(*window));
  VESK::Qt_widget& w = *window->widget();
  for (double zoom : {1.0, 8.0, 1.0 / 1024}) {
    w.zoom_view(zoom);
    const QImage img = picture(w);
    EXPECT_EQ(count_color(img, qcolor(lime)), img.width() * img.height()) << zoom;
  }
}

// Two planes meeting along a line: the unbounded faces are handed to the
// clip with a halfedge that carries a curve; the line is drawn in blue.
//        |
//   lime | rose
//        |
TEST_F(Adapter, UnboundedPlaneFacesGoToTheClip) {
  ASSERT_TRUE(drawn(*window));
  int clipped = 0;
  Plane_outer<Plane_diagram::Halfedge> outer;
  outer.clip = [&clipped](const VESK::Qt_widget&, Plane_diagram::Halfedge* h, std::vector<Polygon>&) {
    EXPECT_FALSE(h->has_null_curve());
    ++clipped;
  };
  auto a = std::make_unique<Planes>(outer);
  Plane_diagram& d = a->diagram();
  VESK::test::insert_non_crossing(d, Lin_traits::X_monotone_curve_2(K::Line_2(pt(0, 0), pt(0, 10))),
                                  pt(0, 0));
  ASSERT_TRUE(VESK::test::arr_is_valid(d));
  for (auto f = d.faces_begin(); f != d.faces_end(); ++f)
    if (!f->is_fictitious()) f->set_single_surface(rose);
  EXPECT_EQ(diagram_size_text(*a), QStringLiteral("|V|=0 |E|=1 |F|=2"));
  show_edges = true;
  planes_diagram = std::move(a);
  ++current_state;
  ASSERT_TRUE(drawn(*window));
  EXPECT_EQ(clipped, 2);
  EXPECT_GT(count_color(picture(*window->widget()), Qt::blue), 100);
}

// Unbounded plane faces cut to the window through the overlay: three planes
// meeting at a point show three wedges, each in its colour, after any zoom
// or shift of the window. Each wedge's copy is split by its second ray after
// its first went in, so the face to keep is the one read afterwards.
//            |
//     lime   |   rose
//           / \   .
//          / sky \ .
TEST_F(Adapter, ThreePlanesAtAPointShowThreeWedges) {
  ASSERT_TRUE(drawn(*window));
  Plane_outer<Plane_diagram::Halfedge> outer;
  outer.clip = [](const VESK::Qt_widget& w, Plane_diagram::Halfedge* h, std::vector<Polygon>& out) {
    clip_unbounded_face<Plane_diagram>(w, h, out);
  };
  auto a = std::make_unique<Planes>(outer);
  Plane_diagram& d = a->diagram();
  const K::Point_2 o = pt(0, 0);
  for (const K::Point_2& q : {pt(0, 10), pt(-10, -10), pt(10, -10)})
    VESK::test::insert_non_crossing(d, Lin_traits::X_monotone_curve_2(K::Ray_2(o, q)));
  ASSERT_TRUE(VESK::test::arr_is_valid(d));
  ASSERT_EQ(d.number_of_faces(), 4u);
  // each wedge by a point inside it
  const std::pair<K::Point_2, VESK::Color> wedges[] = {
      {pt(-5, 2), lime}, {pt(5, 2), rose}, {pt(0, -8), sky}};
  for (const auto& [p, c] : wedges) {
    const auto f = VESK::test::locate_or_split(d, p).face;
    ASSERT_NE(f, Plane_diagram::Face_handle());
    f->set_single_surface(c);
  }
  planes_diagram = std::move(a);
  ++current_state;
  ASSERT_TRUE(drawn(*window));
  VESK::Qt_widget& w = *window->widget();
  const auto check = [&](const char* view) {
    const QImage img = picture(w);
    const int all = img.width() * img.height();
    const int l = count_color(img, qcolor(lime)), r = count_color(img, qcolor(rose)),
              s = count_color(img, qcolor(sky));
    EXPECT_GT(l, 0) << view;
    EXPECT_GT(r, 0) << view;
    EXPECT_GT(s, 0) << view;
    EXPECT_GT(l + r + s, all * 99 / 100) << view;  // all but the pixels on the rays
  };
  check("start");
  const QImage start = picture(w);
  for (const auto& [p, c] : wedges)
    EXPECT_EQ(start.pixelColor(w.to_pixel_x(VESK::to_double(p.x())), w.to_pixel_y(VESK::to_double(p.y()))),
              qcolor(c));
  w.zoom_view(1.0 / 64);
  check("zoomed out");
  w.set_view_window(-0.01, 0.01, -0.01, 0.01);
  check("zoomed in");
  // far into one wedge: only its colour
  w.set_view_window(-50, -40, 0, 10);
  const QImage img = picture(w);
  EXPECT_EQ(count_color(img, qcolor(lime)), img.width() * img.height());
}

// The program's own engine: its diagrams are the envelope's, empty at first
// and for inputs without surfaces.
TEST(Program_engine, GivesEmptyEnvelopeDiagramsForNoSurfaces) {
  const std::unique_ptr<Envelope_engine> program = make_envelope_engine();
  const Envelope_engine& engine = *program;
  std::vector<std::unique_ptr<Surface_diagram>> made;
  made.push_back(engine.empty_triangles_diagram());
  made.push_back(engine.empty_planes_diagram());
  made.push_back(engine.triangles_envelope({}));
  made.push_back(engine.planes_envelope({}));
  for (const auto& d : made) {
    EXPECT_TRUE(d->is_empty());
    EXPECT_EQ(d->number_of_faces(), 2u);
    EXPECT_EQ(diagram_size_text(*d), QStringLiteral("|V|=0 |E|=0 |F|=0"));
  }
}

// Files through the program's own engine: the sizes of the envelopes of
// small inputs, whose diagrams are known by hand.
TEST(Program_engine, ComputesTheEnvelopesOfSmallFiles) {
  struct Case {
    const char* id;
    bool planes;
    const char* file;
    const char* size;
  };
  const Case cases[] = {
      // one non-vertical triangle: its projection and the outside
      {"one-triangle", false, "1  0 0 0  1 0 0  0 1 1", "|V|=3 |E|=3 |F|=2"},
      // two triangles apart
      {"two-apart", false, "2  0 0 0 1 0 0 0 1 0   5 5 1 6 5 1 5 6 1", "|V|=6 |E|=6 |F|=3"},
      // one plane covers the plane: only the frame
      {"one-plane", true, "1  0 0 1 0", "|V|=0 |E|=0 |F|=0"},
      // z = -x and z = x cross over x = 0: two unbounded faces
      {"two-planes", true, "2  1 0 1 0  -1 0 1 0", "|V|=0 |E|=1 |F|=2"},
  };
  const std::unique_ptr<Envelope_engine> engine = make_envelope_engine();
  for (const Case& c : cases) {
    std::istringstream in(c.file);
    VESK::Random random(5);
    std::unique_ptr<Surface_diagram> d;
    try {
      if (c.planes) {
        std::list<Colored_plane> s;
        ASSERT_EQ(read_planes(in, random, s), "") << c.id;
        d = engine->planes_envelope(s);
      } else {
        std::list<Colored_triangle> s;
        ASSERT_EQ(read_triangles(in, random, s), "") << c.id;
        d = engine->triangles_envelope(s);
      }
    } catch (const std::exception& e) {
      ADD_FAILURE() << c.id << ": " << e.what();
      continue;
    }
    EXPECT_EQ(diagram_size_text(*d).toStdString(), c.size) << c.id;
  }
}

// The sample files through the program's own engine: triangles that cross
// in space, and planes, give non-empty diagrams.
TEST(Program_engine, ComputesTheEnvelopesOfTheSampleFiles) {
  struct Sample {
    const char* name;
    bool planes;
  };
  const Sample samples[] = {{"triangles_few.txt", false},   {"triangles_crossing.txt", false},
                            {"terrain.txt", false},         {"planes_few.txt", true},
                            {"planes_many.txt", true}};
  const std::unique_ptr<Envelope_engine> engine = make_envelope_engine();
  for (const Sample& s : samples) {
    std::ifstream in(std::string(VESK_DATA_DIR) + "/" + s.name);
    ASSERT_TRUE(in.is_open()) << s.name;
    VESK::Random random(3);
    std::unique_ptr<Surface_diagram> d;
    try {
      if (s.planes) {
        std::list<Colored_plane> surfaces;
        ASSERT_EQ(read_planes(in, random, surfaces), "") << s.name;
        d = engine->planes_envelope(surfaces);
      } else {
        std::list<Colored_triangle> surfaces;
        ASSERT_EQ(read_triangles(in, random, surfaces), "") << s.name;
        d = engine->triangles_envelope(surfaces);
      }
    } catch (const std::exception& e) {
      ADD_FAILURE() << s.name << ": " << e.what();
      continue;
    }
    EXPECT_FALSE(d->is_empty()) << s.name;
  }
}

// The program's planes diagram over the envelope's own records cuts its
// unbounded faces to the window: two planes meeting along a line fill their
// half-planes in their colours.
//        |
//   rose | lime
//        |
TEST_F(Adapter, TheProgramsPlanesDiagramFillsHalfPlanes) {
  ASSERT_TRUE(drawn(*window));
  std::unique_ptr<Surface_diagram> made = make_envelope_engine()->empty_planes_diagram();
  auto* a = dynamic_cast<Planes_diagram_adapter*>(made.get());
  ASSERT_NE(a, nullptr);
  Planes_envelope_diagram& d = a->diagram();
  VESK::insert_non_intersecting_curve(
      d, Plane_data_traits::X_monotone_curve_2(K::Line_2(pt(2, 0), pt(2, 10))));
  ASSERT_TRUE(VESK::test::arr_is_valid(d));
  using Plane = VESK::Env_plane_traits_3<K>::_Env_plane;
  const std::pair<K::Point_2, VESK::Color> halves[] = {{pt(-5, 0), rose}, {pt(5, 0), lime}};
  for (const auto& [p, c] : halves) {
    const auto f = VESK::test::locate_or_split(d, p).face;
    ASSERT_NE(f, Planes_envelope_diagram::Face_handle());
    f->set_single_surface(Plane_data_traits::Xy_monotone_surface_3(
        Plane(VESK::Plane_3<K>(0, 0, 1, 0)), c));
  }
  EXPECT_EQ(diagram_size_text(*a), QStringLiteral("|V|=0 |E|=1 |F|=2"));
  planes_diagram = std::move(made);
  ++current_state;
  ASSERT_TRUE(drawn(*window));
  VESK::Qt_widget& w = *window->widget();
  for (double zoom : {1.0, 1.0 / 100}) {
    w.zoom_view(zoom);
    const QImage img = picture(w);
    const int r = count_color(img, qcolor(rose)), l = count_color(img, qcolor(lime));
    // all but the line's columns, split near the middle
    EXPECT_GE(r + l, img.width() * img.height() - 3 * img.height()) << zoom;
    EXPECT_NEAR(double(r) / (r + l), 0.5, 0.1) << zoom;
    const int quarter = w.width() / 4, middle = w.height() / 2;
    EXPECT_EQ(img.pixelColor(quarter, middle), qcolor(rose)) << zoom;
    EXPECT_EQ(img.pixelColor(3 * quarter, middle), qcolor(lime)) << zoom;
  }
}

// The colour of a surface datum in each form a diagram may carry.
TEST(Colour_of, ReadsTheColourOfEachDatumForm) {
  struct Surface_with_data {
    int surface;
    VESK::Color data;
  };
  const Colour_of_surface colour;
  EXPECT_EQ(colour(rose), rose);
  EXPECT_EQ(colour(std::pair<int, VESK::Color>(3, lime)), lime);
  EXPECT_EQ(colour(Surface_with_data{4, sky}), sky);
}

}  // namespace
}  // namespace app_test
