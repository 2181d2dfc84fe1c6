/*
 * Counts heap calls per thread by standing in for the global allocation functions. On glibc,
 * operator new and delete pass through the malloc and free defined here, which count and forward
 * to the __libc_ functions; elsewhere allocate() and release() do the counting. The totals only
 * grow while a scope is alive on the thread, and each scope reports the difference from the totals
 * it saw at its start. When counting is switched off, only the scope class remains and its counts
 * stay 0.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

/*  JUCE's buffers take their memory from malloc (HeapBlock), not from operator new, so on
    glibc the C allocation functions are interposed as well and forwarded to glibc's own
    implementations; operator new then goes through malloc and is counted there once.
    Elsewhere only operator new and delete are counted.
*/

namespace
{
    // Plain thread-locals with constant initialisation: safe to touch from an allocation
    // function at any point of the program's life, before main and during thread exit.
    thread_local int armedDepth = 0;
    // Never reset: scopes subtract their starting values, so an inner scope cannot disturb an
    // outer one.
    thread_local std::size_t allocationCount = 0;
    thread_local std::size_t deallocationCount = 0;

    // A depth rather than a flag, so that the end of an inner scope leaves the outer one counting.
    inline void countAllocation() noexcept
    {
        if (armedDepth > 0)
            ++allocationCount;
    }

    // Freeing null does nothing, so it is not counted as a deallocation.
    inline void countDeallocation (void* p) noexcept
    {
        if (p != nullptr && armedDepth > 0)
            ++deallocationCount;
    }
}

// The depth is per thread, so a scope must end on the thread that created it; otherwise one thread
// stays armed and the other's depth goes below zero.
ScopedAllocationCounter::ScopedAllocationCounter() noexcept
    : allocationsAtStart (allocationCount), deallocationsAtStart (deallocationCount)
{
    ++armedDepth;
}

ScopedAllocationCounter::~ScopedAllocationCounter() noexcept
{
    --armedDepth;
}

// If an outer scope starts at 10 and an inner one at 13, two more allocations make the inner
// report 2 and the outer 5.
std::size_t ScopedAllocationCounter::getAllocations() const noexcept     { return allocationCount - allocationsAtStart; }
std::size_t ScopedAllocationCounter::getDeallocations() const noexcept   { return deallocationCount - deallocationsAtStart; }

// Tests ask this first, because with counting off an expectation of zero allocations would pass
// without measuring anything.
bool ScopedAllocationCounter::isAvailable() noexcept
{
   #if CORVEL_ALLOCATION_COUNTING
    return true;
   #else
    return false;
   #endif
}

// The sanitizers bring allocators of their own; replacing them breaks their bookkeeping.
#if CORVEL_ALLOCATION_COUNTING

//==============================================================================
#if defined (__GLIBC__)

extern "C"
{
    // glibc's own entry points. Calling malloc from the replacements below would recurse, and
    // looking the originals up at run time could itself allocate.
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void  __libc_free (void*);
    void* __libc_memalign (std::size_t, std::size_t);
    void* __libc_valloc (std::size_t);
    void* __libc_pvalloc (std::size_t);

    // Each replacement counts before it forwards, so a request that fails is counted too.
    void* malloc (std::size_t size) noexcept                 { countAllocation(); return __libc_malloc (size); }
    void* calloc (std::size_t n, std::size_t size) noexcept  { countAllocation(); return __libc_calloc (n, size); }
    void* valloc (std::size_t size) noexcept                 { countAllocation(); return __libc_valloc (size); }
    void* pvalloc (std::size_t size) noexcept                { countAllocation(); return __libc_pvalloc (size); }
    void* memalign (std::size_t alignment, std::size_t size) noexcept      { countAllocation(); return __libc_memalign (alignment, size); }
    // Forwards straight to __libc_memalign; going through memalign above would count the call
    // twice.
    void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept { countAllocation(); return __libc_memalign (alignment, size); }
    void  free (void* p) noexcept                            { countDeallocation (p); __libc_free (p); }

    void* realloc (void* p, std::size_t size) noexcept
    {
        // One allocation, whether the block grows in place, moves or starts from null. The old
        // block is not counted as freed, so the two totals need not balance.
        countAllocation();
        return __libc_realloc (p, size);
    }

    int posix_memalign (void** result, std::size_t alignment, std::size_t size) noexcept
    {
        // With 8-byte pointers, 4 fails the first test; 24 passes it but fails the second, as 24 &
        // 23 is 16.
        if (alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0)
            return 22; // EINVAL

        // Placed after the check, so a refused alignment is not counted. On either error *result
        // is left untouched.
        countAllocation();
        auto* p = __libc_memalign (alignment, size);
        if (p == nullptr)
            return 12; // ENOMEM

        *result = p;
        return 0;
    }
}

namespace
{
    inline void* allocate (std::size_t size, std::size_t alignment = 0) noexcept
    {
        // operator new must return a non-null pointer even for size 0, while malloc (0) may return
        // null, which allocateOrThrow() would take for a failure.
        if (size == 0)
            size = 1;

        // malloc guarantees alignment only up to max_align_t. Where that is 16, a request for 64
        // goes to memalign, while 16 or the default 0 goes to malloc.
        if (alignment > alignof (std::max_align_t))
            return memalign (alignment, size);

        // This is the counting malloc above; a countAllocation() here would count each operator
        // new twice.
        return malloc (size);
    }

    inline void release (void* p) noexcept { free (p); }
}

#else

namespace
{
    inline void* allocate (std::size_t size, std::size_t alignment = 0) noexcept
    {
        // The C functions are not replaced in this branch, so the count has to be taken here.
        countAllocation();

        if (size == 0)
            size = 1;

        if (alignment > alignof (std::max_align_t))
        {
            void* p = nullptr;
            return posix_memalign (&p, alignment, size) == 0 ? p : nullptr;
        }

        return std::malloc (size);
    }

    inline void release (void* p) noexcept
    {
        countDeallocation (p);
        std::free (p);
    }
}

#endif

namespace
{
    // Serves the throwing forms of operator new; the nothrow forms call allocate() directly and
    // pass its null on.
    void* allocateOrThrow (std::size_t size, std::size_t alignment = 0)
    {
        if (auto* p = allocate (size, alignment))
            return p;

        throw std::bad_alloc();
    }
}

// The forms are replaced as a set, so memory from any of these is released by the matching
// allocator.
void* operator new (std::size_t size)                                         { return allocateOrThrow (size); }
void* operator new[] (std::size_t size)                                       { return allocateOrThrow (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept         { return allocate (size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept       { return allocate (size); }
void* operator new (std::size_t size, std::align_val_t a)                     { return allocateOrThrow (size, (std::size_t) a); }
void* operator new[] (std::size_t size, std::align_val_t a)                   { return allocateOrThrow (size, (std::size_t) a); }
void* operator new (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept   { return allocate (size, (std::size_t) a); }
void* operator new[] (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return allocate (size, (std::size_t) a); }

// free() needs neither size nor alignment, so the sized and aligned forms drop those arguments.
void operator delete (void* p) noexcept                                       { release (p); }
void operator delete[] (void* p) noexcept                                     { release (p); }
void operator delete (void* p, std::size_t) noexcept                          { release (p); }
void operator delete[] (void* p, std::size_t) noexcept                        { release (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept                { release (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept              { release (p); }
void operator delete (void* p, std::align_val_t) noexcept                     { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept                   { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept        { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept      { release (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept   { release (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept { release (p); }

#endif
