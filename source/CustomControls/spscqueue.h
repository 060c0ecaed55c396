// The custom views' single-producer, single-consumer queue (readerwriterqueue).
//
// The queue synchronises through stand-alone fences, which ThreadSanitizer does not model; the
// queue then tells ThreadSanitizer about them itself, but only where the compiler has
// __has_feature (clang). Under GCC's ThreadSanitizer the same annotations are switched on here.
#pragma once

#if defined(__SANITIZE_THREAD__) && !defined(__clang__) && !defined(AE_TSAN_ANNOTATE_RELEASE)
// The fences are annotated, so GCC's note that it cannot see them does not apply.
#pragma GCC diagnostic ignored "-Wtsan"
namespace moodycamel {
inline int ae_tsan_global;
}
extern "C" void AnnotateHappensBefore (const char*, int, void*);
extern "C" void AnnotateHappensAfter (const char*, int, void*);
#define AE_TSAN_ANNOTATE_RELEASE()                                                                 \
	AnnotateHappensBefore (__FILE__, __LINE__, (void*)(&::moodycamel::ae_tsan_global))
#define AE_TSAN_ANNOTATE_ACQUIRE()                                                                 \
	AnnotateHappensAfter (__FILE__, __LINE__, (void*)(&::moodycamel::ae_tsan_global))
#endif

#include <readerwriterqueue/readerwriterqueue.h>
