#include "RandomTolerance.h"

#include <juce_core/juce_core.h>

#if defined(__GNUC__) || defined(__clang__)
 // The plug-in is loaded with dlopen. Thread-locals of such a library normally use the
 // dynamic TLS model, whose block glibc allocates lazily - with malloc - on each thread's
 // first access; that first access is the audio thread's first block. Initial-exec puts the
 // generator into the static TLS area reserved when the thread is created, so the first call
 // allocates nothing. juce::Random is a trivially destructible 8-byte object, so no exit
 // handler is registered either.
 #define CORVEL_STATIC_TLS __attribute__ ((tls_model ("initial-exec")))
#else
 #define CORVEL_STATIC_TLS
#endif

static_assert (std::is_trivially_destructible_v<juce::Random>);

double randomTolerance (double percent)
{
    static thread_local juce::Random generator CORVEL_STATIC_TLS;
    return generator.nextInt (10000) / 10000.0 / 100.0 * percent;
}
