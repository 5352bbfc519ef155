// libFuzzer driver: FUZZ_TARGET names one of the entry points in FuzzTargets.h.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
#ifdef FUZZ_SETUP
    FUZZ_SETUP();
#endif
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FUZZ_TARGET(data, size);
}
