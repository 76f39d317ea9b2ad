#pragma once
// What the checks of triangle and plane minimization diagrams share, for
// tests: the tags of a record's list, the message of a list that differs
// from the oracle's, a list of errors as an assertion result, and the check
// of the own flag bits against the lists.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <VESK/Envelope_3/Envelope_pm_records.h>

namespace VESK::test {

// The tags of r's list, in order.
template <class Record, class Tag_of>
std::vector<int> list_tags(const Record& r, const Tag_of& tag_of) {
  std::vector<int> out;
  for (auto it = r.surfaces_begin(); it != r.surfaces_end(); ++it) out.push_back(tag_of(*it));
  return out;
}

// "what at p: lists { got } but the lowest are { want }".
template <class Point>
std::string list_mismatch(const char* what, const Point& p, const std::set<int>& got,
                          const std::set<int>& want) {
  std::ostringstream os;
  os << what << " at " << p << ": lists {";
  for (int i : got) os << ' ' << i;
  os << " } but the lowest are {";
  for (int i : want) os << ' ' << i;
  os << " }";
  return os.str();
}

inline ::testing::AssertionResult as_assertion(const std::vector<std::string>& errors) {
  if (errors.empty()) return ::testing::AssertionSuccess();
  std::ostringstream os;
  for (const std::string& e : errors) os << "\n  " << e;
  return ::testing::AssertionFailure() << os.str();
}

// Each own bit of a halfedge (towards its face and its target) and of an
// isolated vertex (towards its face) must say what the lists say. Halfedges
// without a curve and vertices at infinity carry no list and are skipped, as
// are the target bits of a halfedge into a vertex at infinity.

// tags(record): the tags of a record's list in order; where(record): text
// naming a halfedge or a vertex in a message; fail(message) takes each
// mismatch.
template <class Diagram, class Tags, class Where, class Fail>
void check_own_bits(const Diagram& d, const Tags& tags, const Where& where, Fail& fail) {
  using F = Envelope_pm_flags;
  auto as_set = [&](const auto& r) {
    const std::vector<int> t = tags(r);
    return std::set<int>(t.begin(), t.end());
  };
  auto share = [&](const auto& x, const auto& y) {
    const std::set<int> a = as_set(x), b = as_set(y);
    for (int i : a)
      if (b.count(i)) return true;
    return false;
  };
  auto bit = [&](bool flag, bool truth, const std::string& what, const std::string& at) {
    if (flag != truth) fail(what + " is " + (flag ? "set" : "clear") + " at " + at);
  };
  for (auto h = d.halfedges_begin(); h != d.halfedges_end(); ++h) {
    if (h->has_null_curve()) continue;
    const auto& face = *h->face();
    const std::string at = where(*h);
    bit(h->get_flag(F::EQUAL_TO_FACE), tags(*h) == tags(face), "EQUAL_TO_FACE", at);
    bit(h->get_flag(F::SHARES_WITH_FACE), share(*h, face), "SHARES_WITH_FACE", at);
    const auto& target = *h->target();
    if (target.is_at_infinity()) continue;
    bit(h->get_flag(F::EQUAL_TO_TARGET), tags(*h) == tags(target), "EQUAL_TO_TARGET", at);
    bit(h->get_flag(F::SHARES_WITH_TARGET), share(*h, target), "SHARES_WITH_TARGET", at);
    bit(h->get_flag(F::TARGET_SHARES_WITH_FACE), share(target, face), "TARGET_SHARES_WITH_FACE", at);
  }
  for (auto v = d.vertices_begin(); v != d.vertices_end(); ++v) {
    if (v->is_at_infinity() || !v->is_isolated()) continue;
    const auto& face = *v->isolated_face();
    const std::string at = where(*v);
    bit(v->get_flag(F::EQUAL_TO_FACE), tags(*v) == tags(face), "vertex EQUAL_TO_FACE", at);
    bit(v->get_flag(F::SHARES_WITH_FACE), share(*v, face), "vertex SHARES_WITH_FACE", at);
  }
}

}  // namespace VESK::test
