#include "kiv/collections/ArrayUtility.h"
#include "kiv/collections/LinkedList.h"
#include "kiv/collections/Stack.h"
#include "support/Allocations.h"
#include "support/Errors.h"

#include <gtest/gtest.h>
#include <map>

namespace kiv {
namespace {

using Numbers = std::vector<int>;

/// Also checks that the backward links and the length agree with the forward walk.
Numbers contentsOf(const LinkedList<int>& list) {
    Numbers forward;
    Numbers backward;
    for (auto* node = list.firstNode(); node; node = node->next)
        forward.push_back(node->value);
    for (auto* node = list.lastNode(); node; node = node->previous)
        backward.insert(backward.begin(), node->value);
    EXPECT_EQ(backward, forward);
    EXPECT_EQ(list.length(), std::ssize(forward));
    return forward;
}

TEST(LinkedList, LinksAndUnlinksAtEveryPlace) {
    LinkedList<int> list;
    auto* three = list.push(3);
    list.insertBefore(list.createNode(2), three);
    list.insertAfter(list.createNode(5), three);
    list.insertAfter(list.createNode(2), three);
    list.unshift(1);
    EXPECT_EQ(contentsOf(list), (Numbers{1, 2, 3, 2, 5}));

    EXPECT_TRUE(list.remove(2));
    EXPECT_FALSE(list.remove(9));
    EXPECT_EQ(contentsOf(list), (Numbers{1, 3, 2, 5}));

    LinkedList<int> other;
    other.pushNode(list.popNode());
    other.pushNode(list.shiftNode());
    EXPECT_EQ(contentsOf(other), (Numbers{5, 1}));
    other.removeAll([](int) { return true; });
    EXPECT_EQ(contentsOf(other), Numbers{});

    EXPECT_EQ(list.shift(), 3);
    EXPECT_EQ(list.pop(), 2);
    EXPECT_EQ(list.pop(), 0);
    EXPECT_EQ(list.shiftNode(), nullptr);
    EXPECT_EQ(contentsOf(list), Numbers{});
}

TEST(LinkedList, ReusesItsNodesButLetsGoOfTheElements) {
    LinkedList<std::shared_ptr<int>> list;
    const auto element = std::make_shared<int>();
    auto* first = list.push(element);
    auto* last = list.push(element);
    list.clear();
    EXPECT_EQ(element.use_count(), 1);
    EXPECT_EQ(list.push(element), last);
    EXPECT_EQ(list.push(element), first);

    list.dispose();
    EXPECT_EQ(element.use_count(), 1);
    EXPECT_FALSE(list.contains(element));
}

TEST(Stack, IsWalkedFromTheBottomAndPoppedFromTheTop) {
    Stack<int> stack;
    stack.push(1);
    Numbers walked;
    auto iterator = stack.iterator();
    while (iterator.hasNext()) {
        walked.push_back(iterator.next());
        if (stack.length() < 3)
            stack.push(walked.back() + 1);
    }
    EXPECT_EQ(walked, (Numbers{1, 2, 3}));
    EXPECT_EQ(CollectionUtility::indexOf(stack, 1, std::less()), 1);

    EXPECT_EQ(stack.pop(), 3);
    EXPECT_EQ(stack.get(2), 0);
    EXPECT_FALSE(stack.contains(3));
    stack.clear();
    EXPECT_EQ(stack.pop(), 0);
    EXPECT_EQ(iterator.next(), 0);
}

TEST(Containers, AllocateNothingOnceGrown) {
    LinkedList<int> list;
    Stack<int> stack;
    const auto fillAndEmpty = [&] {
        for (int item = 0; item < 100; ++item) {
            list.push(item);
            stack.push(item);
        }
        list.pop();
        list.clear();
        stack.clear();
    };
    EXPECT_GT(allocationsOf(fillAndEmpty), 0u);
    EXPECT_EQ(allocationsOf(fillAndEmpty), 0u);
}

TEST(ArrayUtility, InsertsCountingFromEitherEnd) {
    const std::pair<int, Numbers> cases[] = {
        {0, {9, 1, 2}}, {1, {1, 9, 2}}, {7, {1, 2, 9}}, {-1, {1, 9, 2}}, {-7, {9, 1, 2}}};
    for (const auto& [index, expected] : cases) {
        Numbers array{1, 2};
        ArrayUtility::insert(array, index, 9);
        EXPECT_EQ(array, expected) << "at " << index;
    }
}

TEST(CollectionUtility, RemovesInsertsAndMapsInWalkingOrder) {
    Stack<int> stack;
    stack.push(1);
    stack.push(7);
    Numbers array{1, 2, 1, 3};
    CollectionUtility::removeAll(array, stack);
    CollectionUtility::insertItems(array, stack, 1);
    EXPECT_EQ(array, (Numbers{2, 1, 7, 1, 3}));
    EXPECT_EQ(ArrayUtility::indexOf(array, 1), 1);
    EXPECT_FALSE(ArrayUtility::contains(array, 4));
    ArrayUtility::dispose(array);
    EXPECT_EQ(array, Numbers(5, 0));

    EXPECT_EQ(CollectionUtility::mapArray(&stack, std::negate()), (Numbers{-1, -7}));
    EXPECT_EQ(errorOf([] { CollectionUtility::mapArray(static_cast<Numbers*>(nullptr), std::negate()); }),
              "Array cannot be null");
    EXPECT_EQ(CollectionUtility::dictionaryValues(ValueMap{{"b", 1}, {"a", 2}}), (ValueArray{1, 2}));
    EXPECT_EQ(CollectionUtility::randomItem(ValueArray{}), Value());
}

TEST(CollectionUtility, ShufflesIntoEveryOrderEquallyOften) {
    std::map<Numbers, int> counts;
    for (int round = 0; round < 12000; ++round) {
        Numbers array{1, 2, 3};
        CollectionUtility::randomize(array);
        ++counts[array];
    }
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [order, count] : counts)
        EXPECT_NEAR(count, 2000, 300) << "more than seven standard deviations out";
}

} // namespace
} // namespace kiv
