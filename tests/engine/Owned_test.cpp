#include "engine/Owned.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gloop {
namespace {

// The owner is held through a base the header only declares: what it deletes must still be the
// object that was made, once, whichever way ownership travels.
struct Piece {
  explicit Piece(std::vector<std::string>& gone, std::string name) : gone(gone), name(std::move(name)) {}
  virtual ~Piece() = default;
  std::vector<std::string>& gone;
  std::string name;
};
struct Part final : Piece {
  using Piece::Piece;
  ~Part() override { gone.push_back(name); }
};

// Scene objects keep their components in a list of these: the plain owner stays one pointer wide.
static_assert(sizeof(Owned<Piece>) == sizeof(Piece*));

TEST(Owned, DeletesWhatWasMadeExactlyOnceAcrossMovesAndReplacement) {
  std::vector<std::string> gone;
  {
    Owned<Part> a = MakeOwned<Part>(gone, "a");
    Owned<Part> b = std::move(a);
    EXPECT_FALSE(a);
    EXPECT_EQ(b->name, "a");
    b = MakeOwned<Part>(gone, "b");  // the old object goes before the new one is held
    EXPECT_EQ(gone, (std::vector<std::string>{"a"}));
    Owned<Part> c;
    c = std::move(b);
    EXPECT_EQ(b, nullptr);
    a.Reset();  // an empty owner has nothing to delete
    // An owner that only declares what it holds deletes through what was recorded at hand-over.
    OwnedDeclared<Piece> declared = MakeOwned<Part>(gone, "c");
    OwnedDeclared<Piece> moved = std::move(declared);
    EXPECT_FALSE(declared);
  }
  EXPECT_EQ(gone, (std::vector<std::string>{"a", "c", "b"}));
}

}  // namespace
}  // namespace gloop
