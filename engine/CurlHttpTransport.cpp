/*
 * Runs one blocking transfer on a fresh curl handle per perform call, so calls share no handle.
 * Options are set from the Transfer, curl then feeds the reply to appendBody, and the Outcome ends
 * with either status and body or an error text. Setting completed means that a reply arrived,
 * whatever its status: a 404 is completed too.
 */
#include "engine/CurlHttpTransport.h"

#include <curl/curl.h>
#include <mutex>

namespace engine {
namespace {

// Curl takes a return value other than the byte count as a write error and stops, so the full size
// is reported.
size_t appendBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// The header list must outlive the transfer, as curl doesn't copy it; the destructor frees list
// and handle on every return path.
struct EasyHandle {
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    ~EasyHandle() {
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
    }
};

} // namespace

CurlHttpTransport::CurlHttpTransport() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpTransport::Outcome CurlHttpTransport::perform(const Transfer& transfer) {
    Outcome outcome;
    EasyHandle h;
    if (!h.curl) {
        outcome.error = "curl_easy_init failed";
        return outcome;
    }
    char error[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(h.curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(h.curl, CURLOPT_URL, transfer.url.c_str());
    // Signals can't reach a worker thread safely; time-outs then rely on curl's own clock.
    curl_easy_setopt(h.curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h.curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h.curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h.curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h.curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(h.curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h.curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!transfer.caFile.empty()) {
        curl_easy_setopt(h.curl, CURLOPT_CAINFO, transfer.caFile.c_str());
    }
    if (transfer.connectTimeoutSeconds > 0) {
        curl_easy_setopt(h.curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(transfer.connectTimeoutSeconds));
    }
    if (transfer.totalTimeoutSeconds > 0) {
        curl_easy_setopt(h.curl, CURLOPT_TIMEOUT, static_cast<long>(transfer.totalTimeoutSeconds));
    }
    for (const auto& line : transfer.headers) {
        h.headers = curl_slist_append(h.headers, line.c_str());
    }
    if (h.headers) {
        curl_easy_setopt(h.curl, CURLOPT_HTTPHEADER, h.headers);
    }
    if (transfer.type == HttpRequest::Type::POST) {
        curl_easy_setopt(h.curl, CURLOPT_POST, 1L);
        // With an explicit size the body may hold zero bytes. POSTFIELDS keeps only the pointer,
        // so transfer.body must stay unchanged until the transfer ends.
        curl_easy_setopt(h.curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body.size()));
        curl_easy_setopt(h.curl, CURLOPT_POSTFIELDS, transfer.body.data());
    }
    curl_easy_setopt(h.curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(h.curl, CURLOPT_WRITEDATA, &outcome.body);

    const CURLcode rc = curl_easy_perform(h.curl);
    if (rc != CURLE_OK) {
        // Part of the body may have arrived before the failure.
        outcome.body.clear();
        outcome.error = error[0] ? error : curl_easy_strerror(rc);
        return outcome;
    }
    curl_easy_getinfo(h.curl, CURLINFO_RESPONSE_CODE, &outcome.status);
    outcome.completed = true;
    return outcome;
}

} // namespace engine
