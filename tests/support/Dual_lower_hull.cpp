/*
 * Copies the points into one flat coordinate array, runs qhull on it and collects the downward
 * facets as sorted index triples, from which the edges and vertices follow. The sets merge what
 * neighbouring facets share. Success and failure take the same cleanup path, and a qhull error is
 * thrown only after it. Without the qhull header the function just throws.
 */
#include "support/Dual_lower_hull.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#if __has_include(<libqhull_r/libqhull_r.h>)
#include <libqhull_r/libqhull_r.h>
#define VESK_HAVE_QHULL 1
#endif

namespace VESK::test {

#ifdef VESK_HAVE_QHULL

Dual_lower_hull dual_lower_hull(const std::vector<std::array<double, 3>>& points) {
  std::vector<coordT> coords;
  coords.reserve(points.size() * 3);
  for (const auto& p : points) coords.insert(coords.end(), p.begin(), p.end());

  // qhull reports to a stream; keep its messages for the exception.
  char* message = nullptr;
  std::size_t message_size = 0;
  FILE* err = open_memstream(&message, &message_size);

  qhT qh_storage;
  qhT* qh = &qh_storage;
  qh_zero(qh, err);
  // Qt: triangulated output, so every facet is a triangle (a no-op for points
  // in general position).
  char options[] = "qhull Qt";
  // False leaves coords owned by the vector. It must outlive the facet loop, since qh_pointid
  // turns a vertex's pointer into an index by its place in that array.
  const int code = qh_new_qhull(qh, 3, static_cast<int>(points.size()), coords.data(), False,
                                options, nullptr, err);
  Dual_lower_hull out;
  if (code == 0) {
    facetT* facet;
    FORALLfacets {
      if (!(facet->normal[2] < 0)) continue;  // not a lower facet
      std::array<int, 3> ids{};
      int count = 0;
      vertexT *vertex, **vertexp;
      FOREACHvertex_(facet->vertices) {
        if (count < 3) ids[count] = qh_pointid(qh, vertex->point);
        ++count;
      }
      if (count != 3) continue;  // not simplicial: cannot happen with Qt
      std::sort(ids.begin(), ids.end());
      out.facets.insert(ids);
      out.edges.insert({ids[0], ids[1]});
      out.edges.insert({ids[0], ids[2]});
      out.edges.insert({ids[1], ids[2]});
      out.vertices.insert(ids.begin(), ids.end());
    }
  }
  // With !qh_ALL this frees qhull's long memory blocks; qh_memfreeshort must follow to release the
  // short ones.
  qh_freeqhull(qh, !qh_ALL);
  int curlong = 0, totlong = 0;
  qh_memfreeshort(qh, &curlong, &totlong);
  // Closing the stream flushes it and settles message and message_size, so it comes before they
  // are read.
  std::fclose(err);
  const std::string text = message ? std::string(message, message_size) : std::string();
  std::free(message);
  if (code != 0) throw std::runtime_error("qhull failed (" + std::to_string(code) + "): " + text);
  return out;
}

#else

Dual_lower_hull dual_lower_hull(const std::vector<std::array<double, 3>>&) {
  throw std::runtime_error("the test support was built without qhull (libqhull-dev)");
}

#endif

}  // namespace VESK::test
