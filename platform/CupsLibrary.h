#pragma once

#include <cups/cups.h>

namespace platform {

// The print server's client library, opened at the first print rather than
// linked: with the libraries it brings (encryption, Kerberos, service
// discovery) it cost every start a few milliseconds, for a page most games
// never print. Each call has the type the library's header gives it.
struct CupsLibrary {
    decltype(&::httpConnect2) httpConnect2;
    decltype(&::httpSetTimeout) httpSetTimeout;
    decltype(&::httpClose) httpClose;
    decltype(&::cupsServer) cupsServer;
    decltype(&::ippPort) ippPort;
    decltype(&::cupsEncryption) cupsEncryption;
    decltype(&::cupsGetNamedDest) cupsGetNamedDest;
    decltype(&::cupsFreeDests) cupsFreeDests;
    decltype(&::cupsCreateJob) cupsCreateJob;
    decltype(&::cupsStartDocument) cupsStartDocument;
    decltype(&::cupsWriteRequestData) cupsWriteRequestData;
    decltype(&::cupsFinishDocument) cupsFinishDocument;
    decltype(&::cupsCancelJob2) cupsCancelJob2;

    // Opens the library once, from any thread; null when this machine has
    // none, or one that lacks a call.
    static const CupsLibrary* open();
};

} // namespace platform
