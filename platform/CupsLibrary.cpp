/*
 * Loads the print server's client library at run time with dlopen and fills a CupsLibrary table by
 * looking up each call by name. open keeps the result in a function-local static, so the loading
 * runs once and every later call returns the same table, or null.
 */
#include "CupsLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace platform {

namespace {

// The library's ABI name, which every version 2 keeps.
constexpr char kLibraryName[] = "libcups.so.2";

// Casts the dlsym result to the exact pointer type of the field and reports whether the name was
// found. The && chain below stops at the first name that is missing.
template <typename Call> bool resolve(void* library, const char* name, Call& call) {
    call = reinterpret_cast<Call>(dlsym(library, name));
    return call != nullptr;
}

std::optional<CupsLibrary> load() {
    // Never closed: the calls live in it until the program ends.
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return std::nullopt;
    }
    CupsLibrary cups{};
    const bool complete = resolve(library, "httpConnect2", cups.httpConnect2) &&
                          resolve(library, "httpSetTimeout", cups.httpSetTimeout) &&
                          resolve(library, "httpClose", cups.httpClose) &&
                          resolve(library, "cupsServer", cups.cupsServer) &&
                          resolve(library, "ippPort", cups.ippPort) &&
                          resolve(library, "cupsEncryption", cups.cupsEncryption) &&
                          resolve(library, "cupsGetNamedDest", cups.cupsGetNamedDest) &&
                          resolve(library, "cupsFreeDests", cups.cupsFreeDests) &&
                          resolve(library, "cupsCreateJob", cups.cupsCreateJob) &&
                          resolve(library, "cupsStartDocument", cups.cupsStartDocument) &&
                          resolve(library, "cupsWriteRequestData", cups.cupsWriteRequestData) &&
                          resolve(library, "cupsFinishDocument", cups.cupsFinishDocument) &&
                          resolve(library, "cupsCancelJob2", cups.cupsCancelJob2);
    // The table is all or nothing: if any call is missing, no table is returned at all.
    if (!complete) {
        return std::nullopt;
    }
    return cups;
}

} // namespace

const CupsLibrary* CupsLibrary::open() {
    // A function-local static is initialised exactly once, even when several threads call at the
    // same time. A failed load is kept too, so it is never tried again.
    static const std::optional<CupsLibrary> library = load();
    return library ? &*library : nullptr;
}

} // namespace platform
