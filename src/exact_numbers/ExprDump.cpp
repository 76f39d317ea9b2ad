// Dumps of expression DAGs to the standard output, as nested lists or as
// indented trees. A shared node is printed each time it is reached.

#include <VESK/KAVU/ExprRep.h>

#include <iostream>
#include <sstream>

namespace KAVU {

// A node never used exactly has no record, so it shows its operator alone.
std::string ExprRep::dumpText(int level) const {
  std::ostringstream s;
  // Level 0 needs no record. Levels 2 and 3 read one, so without it they fall back to the
  // operator.
  if (level == 0 || ((level == 2 || level == 3) && !bounds)) {
    s << operatorText();
    return s.str();
  }
  // Only level 1 or an unknown level gets here without a record, and the text is then empty.
  if (!bounds) return s.str();
  const NodeBounds& b = *bounds;
  switch (level) {
    case 1:
      b.val.rep().print(s);
      break;
    case 2:
      s << operatorText() << "[val: ";
      b.val.rep().print(s);
      s << "]";
      break;
    case 3:
      s << operatorText() << "[val: ";
      b.val.rep().print(s);
      s << "; kp: " << b.kp << "; lMSB: " << b.lMSB << "; uMSB: " << b.uMSB << "; sign: " << b.sign
        << "; measure: " << b.measure << "; d_e: " << b.d_e << "; u25: " << b.u25 << "; l25: " << b.l25
        << "; v2p: " << b.v2p << "; v2m: " << b.v2m << "; v5p: " << b.v5p << "; v5m: " << b.v5m
        << "; high: " << b.high << "; low: " << b.low << "; lc: " << b.lc << "; tc: " << b.tc << "]";
      break;
    default:
      break;
  }
  return s.str();
}

namespace {

// At the other levels a tree shows its bare shape, and a constant or unary node prints nothing in
// a list.
bool showsText(int level) { return level == 2 || level == 3; }

void treeLine(const ExprRep& node, int level, int indent) {
  for (int i = 0; i < indent; ++i) std::cout << "  ";
  std::cout << "|_";
  if (showsText(level)) std::cout << node.dumpText(level);
  std::cout << '\n';
}

}  // namespace

void ConstRep::dumpList(int level, int depth) const {
  // The depth counts the generations still to print; reaching 0 is what ends the recursion in all
  // these methods.
  if (depth <= 0 || !showsText(level)) return;
  std::cout << "(" << dumpText(level) << ")";
}

void ConstRep::dumpTree(int level, int indent, int depth) const {
  if (depth <= 0) return;
  treeLine(*this, level, indent);
}

void UnaryOpRep::dumpList(int level, int depth) const {
  // Returning here also leaves out everything below the child, whatever its kind.
  if (depth <= 0 || !showsText(level)) return;
  std::cout << "(" << dumpText(level);
  child->dumpList(level, depth - 1);
  std::cout << ")";
}

void UnaryOpRep::dumpTree(int level, int indent, int depth) const {
  if (depth <= 0) return;
  treeLine(*this, level, indent);
  // The indent counts units of two blanks, so adding 2 moves each generation four columns to the
  // right.
  child->dumpTree(level, indent + 2, depth - 1);
}

void BinOpRep::dumpList(int level, int depth) const {
  // Unlike the other nodes, this one keeps its brackets and comma at every level, so two constants
  // at level 0 give "(, )".
  if (depth <= 0) return;
  std::cout << "(";
  if (showsText(level)) std::cout << dumpText(level);
  first->dumpList(level, depth - 1);
  std::cout << ", ";
  second->dumpList(level, depth - 1);
  std::cout << ")";
}

void BinOpRep::dumpTree(int level, int indent, int depth) const {
  if (depth <= 0) return;
  treeLine(*this, level, indent);
  first->dumpTree(level, indent + 2, depth - 1);
  second->dumpTree(level, indent + 2, depth - 1);
}

}  // namespace KAVU
