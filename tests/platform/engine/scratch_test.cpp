// Lists borrowed for the length of a call: one borrowed inside another is a list of its own, and
// a list comes back empty, with the room it grew to.
#include "platform/engine/scratch.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Scratch, ABorrowInsideABorrowGetsAListOfItsOwn) {
    eng::Scratch<int> outer;
    outer->assign({1, 2, 3});
    {
        eng::Scratch<int> inner;
        EXPECT_NE(&*inner, &*outer);
        EXPECT_TRUE(inner->empty());
        inner->push_back(9);
        EXPECT_EQ(*outer, (std::vector<int>{1, 2, 3})) << "the inner gathering left the outer list alone";
    }
    EXPECT_EQ(*outer, (std::vector<int>{1, 2, 3}));
}

TEST(Scratch, AListComesBackEmptyWithItsRoom) {
    const std::vector<int>* first = nullptr;
    {
        eng::Scratch<int> a;
        for (int i = 0; i < 100; ++i) a->push_back(i);
        first = &*a;
    }
    eng::Scratch<int> b;
    EXPECT_EQ(&*b, first) << "the list handed back is the next one borrowed";
    EXPECT_TRUE(b->empty());
    EXPECT_GE(b->capacity(), 100u);
}

}  // namespace
