// Time per redraw of a 1000 x 1000 viewer: 10^5 segments of the lazy kernel,
// and 10^4 polygons filled in exclusive-or, as the diagram layer draws them.
// Runs on Qt's offscreen platform unless another is chosen.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <random>
#include <vector>

#include "Qt_widget.h"
#include "Qt_widget_kernel.h"
#include "Qt_widget_layer.h"

namespace {

using K = VESK::Kernel;
using Dpoint = VESK::Simple_cartesian<double>::Point_2;

QApplication& application() {
  static int argc = 1;
  static char name[] = "bench_viewer_redraw";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: at exit Qt's own globals are gone before a static would be.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

class Draw_layer : public VESK::Qt_widget_layer {
 public:
  std::function<void(VESK::Qt_widget&)> body;
  void draw() override {
    widget()->lock();
    body(*widget());
    widget()->unlock();
  }
};

void run(benchmark::State& state, std::function<void(VESK::Qt_widget&)> body) {
  application();
  VESK::Qt_widget w;
  w.resize(1000, 1000);
  w.show();
  QApplication::processEvents();
  w.set_view_window(-1, 1, -1, 1);
  Draw_layer layer;
  layer.body = std::move(body);
  w.add_layer(&layer);
  for (auto _ : state) w.redraw();
}

void BM_redraw_segments(benchmark::State& state) {
  // short edges, as a diagram's are, some of them crossing the window's border
  std::mt19937 gen(17);
  std::uniform_real_distribution<double> c(-1.1, 1.1), d(-0.03, 0.03);
  std::vector<VESK::Segment_2<K>> segments;
  for (int i = 0; i < 100000; ++i) {
    const double x = c(gen), y = c(gen);
    segments.emplace_back(VESK::Point_2<K>(x, y), VESK::Point_2<K>(x + d(gen), y + d(gen)));
  }
  run(state, [&](VESK::Qt_widget& w) {
    w << VESK::BLUE;
    for (const auto& s : segments) w << s;
  });
  state.counters["segments/s"] =
      benchmark::Counter(double(state.iterations()) * 1e5, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_redraw_segments)->Unit(benchmark::kMillisecond);

void BM_redraw_polygons(benchmark::State& state) {
  std::mt19937 gen(23);
  std::uniform_real_distribution<double> c(-1.1, 1.1), r(0.005, 0.05);
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<std::vector<Dpoint>> polygons;
  std::vector<QColor> colors;
  for (int i = 0; i < 10000; ++i) {
    const double x = c(gen), y = c(gen), d = r(gen);
    polygons.push_back({Dpoint(x - d, y - d), Dpoint(x + d, y - d), Dpoint(x + d, y + d),
                        Dpoint(x, y + 2 * d), Dpoint(x - d, y + d)});
    colors.emplace_back(byte(gen), byte(gen), byte(gen));
  }
  run(state, [&](VESK::Qt_widget& w) {
    QPainter& p = w.current_painter();
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    for (std::size_t i = 0; i < polygons.size(); ++i) {
      p.setBrush(colors[i]);
      w << polygons[i];
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  });
}
BENCHMARK(BM_redraw_polygons)->Unit(benchmark::kMillisecond);

}  // namespace
