// Sanitizer builds only. AddressSanitizer's own suppression file cannot silence
// a new-delete-type-mismatch report (it knows interceptors and ODR entries only),
// yet Qt's web engine, which is not built with the sanitizer, makes exactly such
// a report when it destroys a page. Sized deletes pass through here: a size that
// differs from the allocation is let through unreported only when the file named
// by SUITE_SANITIZER_SUPPRESSIONS has "new-delete-type-mismatch:<library>" and the
// delete is called from such a library. Anything else goes on to the sanitizer's
// own delete, which reports it.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <new>
#include <string>
#include <vector>

// the sanitizer runtime's allocator queries (GCC ships no header for them)
extern "C" int __sanitizer_get_ownership(const volatile void* p);
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void* p);

namespace {

const std::vector<std::string>& libraries() {
    static const std::vector<std::string> libs = [] {
        std::vector<std::string> out;
        const char* path = std::getenv("SUITE_SANITIZER_SUPPRESSIONS");
        if (!path || !*path) return out;
        FILE* f = std::fopen(path, "r");
        if (!f) return out;
        char line[512];
        const char kind[] = "new-delete-type-mismatch:";
        while (std::fgets(line, sizeof line, f)) {
            std::string l(line);
            while (!l.empty() && (l.back() == '\n' || l.back() == '\r' || l.back() == ' ')) l.pop_back();
            if (l.rfind(kind, 0) == 0 && l.size() > sizeof kind - 1) out.push_back(l.substr(sizeof kind - 1));
        }
        std::fclose(f);
        return out;
    }();
    return libs;
}

bool inSuppressedLibrary(const char* file) {
    for (const std::string& lib : libraries())
        if (std::strstr(file, lib.c_str())) return true;
    return false;
}

// The delete was called from a suppressed library: the code that called the
// delete lies in one. Which code sits further up does not matter: the web engine
// runs some of its tasks from Qt's event loop on the main thread, so under load
// the same delete can come with Qt's and the test's frames below it; the size it
// passes is still the engine's own.
bool suppressedCall(void* caller) {
    if (libraries().empty()) return false;
    Dl_info info{};
    return dladdr(caller, &info) && info.dli_fname && inSuppressedLibrary(info.dli_fname);
}

template <class F>
F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool mismatch(void* p, std::size_t size) {
    return p && __sanitizer_get_ownership(p) && __sanitizer_get_allocated_size(p) != size;
}

} // namespace

// Only the sized forms are replaced: the plain ones stay the sanitizer's own.
#pragma GCC diagnostic ignored "-Wsized-deallocation"

void operator delete(void* p, std::size_t size) noexcept {
    static auto sized = next<void (*)(void*, std::size_t)>("_ZdlPvm");
    if (mismatch(p, size) && suppressedCall(__builtin_return_address(0))) {
        ::operator delete(p);
        return;
    }
    sized(p, size);
}

void operator delete[](void* p, std::size_t size) noexcept {
    static auto sized = next<void (*)(void*, std::size_t)>("_ZdaPvm");
    if (mismatch(p, size) && suppressedCall(__builtin_return_address(0))) {
        ::operator delete[](p);
        return;
    }
    sized(p, size);
}
