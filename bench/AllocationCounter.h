#pragma once
#include <cstddef>

// Counts every global operator new in the benchmark binary, so a benchmark can report how many heap
// allocations a warm frame or a tween start makes.
namespace bench {

size_t AllocationCount();

// Allocations made between construction and Count().
class AllocationScope {
public:
    AllocationScope() : _start(AllocationCount()) {}
    size_t Count() const { return AllocationCount() - _start; }

private:
    size_t _start;
};

}  // namespace bench
