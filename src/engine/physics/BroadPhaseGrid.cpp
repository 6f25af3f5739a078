/*
 * Maps bounding boxes to ranges of grid cells and keeps, for each occupied cell, a list of the
 * colliders touching it. A cell's coordinates are packed into a key, the key is hashed to a table
 * slot, and the slot holds the index of the list. Insert, Update and Remove keep the proxy records
 * and these lists in step through Link and Unlink. Queries collect candidates from the lists and
 * then test the exact boxes stored in the proxies.
 */
#include "engine/physics/BroadPhaseGrid.h"

namespace gloop {
namespace {

// 21 bits per axis: about ±4,000 km of level at 4 m cells, far more than any scene needs.
constexpr int kCellLimit = (1 << 20) - 1;

}  // namespace

BroadPhaseGrid::BroadPhaseGrid(float cellSize) : _cellSize(cellSize > 0.0f ? cellSize : 4.0f) {}

BroadPhaseGrid::CellRange BroadPhaseGrid::RangeOf(const shapes::Aabb& box) const {
  auto toCell = [&](const glm::vec3& p) {
    // Clamping comes before the integer conversion, which is undefined for floats out of range.
    // Floor rounds down below zero too: with 4 m cells, x from -1 to 5 covers cells -1 to 1.
    glm::vec3 c = glm::clamp(glm::floor(p / _cellSize), glm::vec3(-kCellLimit), glm::vec3(kCellLimit));
    return glm::ivec3(c);
  };
  return {toCell(box.min), toCell(box.max)};
}

bool BroadPhaseGrid::IsOversized(const CellRange& r) {
  int64_t count = 1;
  // Each axis can span almost 2^21 cells, so the product needs 64 bits; it stays just under 2^63.
  for (int i = 0; i < 3; ++i) count *= int64_t(r.max[i]) - r.min[i] + 1;
  return count > kOversizedCells;
}

uint64_t BroadPhaseGrid::Key(const glm::ivec3& cell) {
  // The shift makes coordinates positive before packing: cell -1048575 becomes 1 and cell 0
  // becomes 1048576, both within 21 bits.
  auto part = [](int v) { return uint64_t(uint32_t(v + kCellLimit + 1)) & 0x1FFFFF; };
  return part(cell.x) | (part(cell.y) << 21) | (part(cell.z) << 42);
}

size_t BroadPhaseGrid::SlotOf(uint64_t key) const {
  // Fibonacci hashing spreads neighbouring cells, whose keys differ in low bits only.
  size_t mask = _table.size() - 1;
  // The top _tableBits bits of the product pick the first slot. The table must not be empty here.
  // Probing ends because at least half the slots are free.
  size_t slot = size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - _tableBits));
  while (_table[slot].key != key && _table[slot].key != kNoCell) slot = (slot + 1) & mask;
  return slot;
}

const std::vector<ColliderId>* BroadPhaseGrid::Cell(const glm::ivec3& cell) const {
  if (_table.empty()) return nullptr;
  const CellSlot& slot = _table[SlotOf(Key(cell))];
  if (slot.key == kNoCell) return nullptr;
  const std::vector<ColliderId>& ids = _lists[slot.list];
  return ids.empty() ? nullptr : &ids;
}

// Finds or creates the list of a cell. The reference holds only until another new cell is added,
// since _lists may then move its elements.
std::vector<ColliderId>& BroadPhaseGrid::CellForWriting(const glm::ivec3& cell) {
  uint64_t key = Key(cell);
  // Growing before the lookup keeps the table at most half full: with 64 slots and 32 lists it
  // doubles to 128. Only keys and list indices are rehashed; the lists stay put.
  if ((_lists.size() + 1) * 2 > _table.size()) {
    std::vector<CellSlot> old = std::move(_table);
    _tableBits = std::max(_tableBits + 1, 6);
    _table.assign(size_t(1) << _tableBits, CellSlot{});
    for (const CellSlot& slot : old)
      if (slot.key != kNoCell) _table[SlotOf(slot.key)] = slot;
  }
  CellSlot& slot = _table[SlotOf(key)];
  if (slot.key == kNoCell) {
    slot.key = key;
    slot.list = static_cast<uint32_t>(_lists.size());
    _lists.emplace_back();
  }
  return _lists[slot.list];
}

const BroadPhaseGrid::Proxy* BroadPhaseGrid::Find(ColliderId id) const {
  if (id.IsNull() || id.index >= _proxies.size()) return nullptr;
  const Proxy& p = _proxies[id.index];
  // The whole id is compared, so a different id that shares the index is not mistaken for this
  // one.
  return p.id == id ? &p : nullptr;
}

void BroadPhaseGrid::Link(const Proxy& proxy) {
  if (proxy.oversized) {
    _oversized.push_back(proxy.id);
    return;
  }
  const CellRange& r = proxy.range;
  for (int z = r.min.z; z <= r.max.z; ++z)
    for (int y = r.min.y; y <= r.max.y; ++y)
      for (int x = r.min.x; x <= r.max.x; ++x) CellForWriting({x, y, z}).push_back(proxy.id);
  // The first range replaces the minimum outright, or the initial 0 would stay in it. This must
  // run before the maximum changes, because the old maximum shows that the box was empty.
  _boundsMin = _boundsMax.x < _boundsMin.x ? r.min : glm::min(_boundsMin, r.min);
  _boundsMax = glm::max(_boundsMax, r.max);
}

// The proxy must still carry the range and oversized flag it was linked with, and be listed there:
// the result of find is erased unchecked.
void BroadPhaseGrid::Unlink(const Proxy& proxy) {
  // Erasing keeps the order of the others, so what a cell lists depends only on what was done to it.
  auto erase = [&](std::vector<ColliderId>& ids) { ids.erase(std::find(ids.begin(), ids.end(), proxy.id)); };
  if (proxy.oversized) {
    erase(_oversized);
    return;
  }
  const CellRange& r = proxy.range;
  for (int z = r.min.z; z <= r.max.z; ++z)
    for (int y = r.min.y; y <= r.max.y; ++y)
      for (int x = r.min.x; x <= r.max.x; ++x) erase(CellForWriting({x, y, z}));
}

void BroadPhaseGrid::Insert(ColliderId id, const shapes::Aabb& box) {
  if (Find(id)) return Update(id, box);
  if (id.index >= _proxies.size()) _proxies.resize(id.index + 1);
  Proxy& p = _proxies[id.index];
  p.id = id;
  p.box = box;
  p.range = RangeOf(box);
  p.oversized = IsOversized(p.range);
  Link(p);
}

void BroadPhaseGrid::Update(ColliderId id, const shapes::Aabb& box) {
  if (!Find(id)) return Insert(id, box);
  Proxy& p = _proxies[id.index];
  // The box is stored even when the cells stay the same, because Query tests it exactly.
  p.box = box;
  CellRange r = RangeOf(box);
  if (r.min == p.range.min && r.max == p.range.max) return;
  Unlink(p);
  p.range = r;
  p.oversized = IsOversized(r);
  Link(p);
}

void BroadPhaseGrid::Remove(ColliderId id) {
  if (!Find(id)) return;
  Proxy& p = _proxies[id.index];
  Unlink(p);
  // The cleared proxy has a null id, which frees the slot for a later Insert.
  p = Proxy{};
}

bool BroadPhaseGrid::Contains(ColliderId id) const { return Find(id) != nullptr; }

void BroadPhaseGrid::Query(const shapes::Aabb& box, std::vector<ColliderId>& out, bool sorted) const {
  out.clear();
  // Raising the stamp forgets earlier visits without touching the proxies. When it wraps to 0, the
  // value of unseen proxies, all stamps are reset and counting restarts at 1. This is written even
  // in a const query, so queries must not run at the same time on several threads.
  if (++_query == 0) {
    for (const Proxy& p : _proxies) p.seen = 0;
    _query = 1;
  }
  auto consider = [&](ColliderId id) {
    const Proxy& p = _proxies[id.index];
    if (p.seen == _query) return;
    p.seen = _query;
    if (shapes::Overlaps(p.box, box)) out.push_back(id);
  };
  for (ColliderId id : _oversized) consider(id);
  CellRange r = RangeOf(box);
  if (_boundsMax.x >= _boundsMin.x) {
    r.min = glm::max(r.min, _boundsMin);
    r.max = glm::min(r.max, _boundsMax);
    int64_t cellCount = 1;
    // An axis with no overlap counts as 0 cells, not a negative number that could turn the product
    // positive again.
    for (int i = 0; i < 3; ++i) cellCount *= std::max<int64_t>(0, int64_t(r.max[i]) - r.min[i] + 1);
    if (cellCount > int64_t(_lists.size())) {
      // A query wider than the level: walking the occupied cells is cheaper than the empty ones.
      for (const std::vector<ColliderId>& ids : _lists)
        for (ColliderId id : ids) consider(id);
    } else {
      for (int z = r.min.z; z <= r.max.z; ++z)
        for (int y = r.min.y; y <= r.max.y; ++y)
          for (int x = r.min.x; x <= r.max.x; ++x)
            if (const std::vector<ColliderId>* ids = Cell({x, y, z}))
              for (ColliderId id : *ids) consider(id);
    }
  }
  // Without sorting, the order depends on which of the two walks was taken.
  if (sorted) std::sort(out.begin(), out.end());
}

bool BroadPhaseGrid::Validate(ColliderId id, const shapes::Aabb& box) const {
  const Proxy* p = Find(id);
  if (!p) return false;
  CellRange r = RangeOf(box);
  // Only cell ranges are compared, so a box that moved within its cells still passes.
  if (r.min != p->range.min || r.max != p->range.max || IsOversized(r) != p->oversized) return false;
  auto listed = [&](const std::vector<ColliderId>& ids) { return std::count(ids.begin(), ids.end(), id) == 1; };
  if (p->oversized) return listed(_oversized);
  for (int z = r.min.z; z <= r.max.z; ++z)
    for (int y = r.min.y; y <= r.max.y; ++y)
      for (int x = r.min.x; x <= r.max.x; ++x) {
        const std::vector<ColliderId>* ids = Cell({x, y, z});
        if (!ids || !listed(*ids)) return false;
      }
  return true;
}

}  // namespace gloop
