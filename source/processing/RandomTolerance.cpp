#include "RandomTolerance.h"

#include <juce_core/juce_core.h>

#if defined(__GNUC__) || defined(__clang__)
 // The plug-in is loaded with dlopen. Thread-locals of such a library normally use the
 // dynamic TLS model, whose block glibc allocates lazily - with malloc - on each thread's
 // first access, and that first access is the audio thread's first block. Initial-exec puts
 // the variables into the static TLS area reserved when the thread is created.
 #define CORVEL_STATIC_TLS __attribute__ ((tls_model ("initial-exec")))
#else
 #define CORVEL_STATIC_TLS
#endif

double randomTolerance (double percent)
{
    // Each thread's generator is kept as its state (juce::Random is nothing but its seed)
    // rather than as a juce::Random object: in debug builds that object carries a leak
    // detector with a destructor, and a thread-local with a destructor makes the runtime
    // register (and allocate) an exit handler on the thread's first call. Plain data needs
    // neither, and the draws are the same as those of one long-lived generator.
    static thread_local juce::int64 seed CORVEL_STATIC_TLS = 0;
    static thread_local bool seeded CORVEL_STATIC_TLS = false;

    if (! seeded)
    {
        seed = juce::Random().getSeed(); // seeded from the system on the thread's first call
        seeded = true;
    }

    juce::Random generator (seed);
    const auto i = generator.nextInt (10000);
    seed = generator.getSeed();

    return i / 10000.0 / 100.0 * percent;
}
