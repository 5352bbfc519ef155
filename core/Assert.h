// BRINEWHIRL_ASSERT(condition): a check of the engine's own bookkeeping (hold
// depth, component slots, a script's owner), never of input: a bad file, a
// missing picture or an editor field gets its message and the game goes on.
//
// On where BRINEWHIRL_ASSERTS is defined (the build defines it whenever tests,
// sanitizers or fuzzing are built) or NDEBUG is not (Debug): a false condition
// prints the file, line and condition to stderr and aborts. Off in the shipped
// Release game: the condition is not evaluated, so it must have no effects.
#pragma once

#if defined(BRINEWHIRL_ASSERTS) || !defined(NDEBUG)
#define BRINEWHIRL_ASSERTS_ON 1
#else
#define BRINEWHIRL_ASSERTS_ON 0
#endif

[[noreturn]] void FailInvariant(const char* condition, const char* file, int line);

#if BRINEWHIRL_ASSERTS_ON
#define BRINEWHIRL_ASSERT(condition)                                                                                   \
    ((condition) ? static_cast<void>(0) : FailInvariant(#condition, __FILE__, __LINE__))
#else
#define BRINEWHIRL_ASSERT(condition) static_cast<void>(sizeof(!(condition)))
#endif
