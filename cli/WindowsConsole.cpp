/*
 * On Windows, replaces the buffers of std::cout and std::cerr, when they are consoles, with a
 * buffer that collects UTF-8 and writes it as UTF-16 with WriteConsoleW. It can also attach the
 * parent process's console for the streams that are not redirected. Elsewhere the first two
 * functions do nothing, and the terminal test uses isatty.
 */
#include "cli/WindowsConsole.h"

#ifdef _WIN32

#include "platform/WideText.h"

#include <windows.h>

#include <cstdio>
#include <iostream>
#include <streambuf>
#include <string>

namespace ovl::cli {
namespace {

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    // GetConsoleMode succeeds only on a console handle, so a file or pipe gives false.
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

bool IsRedirected(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    // A handle of type FILE_TYPE_UNKNOWN counts as not redirected; any other known type counts as
    // redirected.
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The length of the text without a UTF-8 sequence cut at its end.
std::size_t CompleteLength(const std::string& text) {
    std::size_t end = text.size();
    // Looks back at most three bytes for the last lead byte; if its sequence needs more bytes than
    // remain, the text is cut before it. For example, text ending E2 82 finds the lead at back 2,
    // needs length 3, and 3 > 2, so those two bytes stay pending.
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) != 0x80) {
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            if (length > back)
                end = text.size() - back;
            // An ASCII byte or a complete last sequence leaves end at the full size.
            break;
        }
    }
    return end;
}

// Collects UTF-8 text and writes it to the console as UTF-16 at each line end and flush.
class ConsoleBuffer : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : m_console(console) {}

protected:
    int_type overflow(int_type c) override {
        // EOF is not stored; not_eof reports success.
        if (c == traits_type::eof())
            return traits_type::not_eof(c);
        m_pending.push_back(static_cast<char>(c));
        // A line feed flushes at once, so each line reaches the console as soon as it is written.
        if (c == '\n')
            sync();
        return c;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        m_pending.append(text, static_cast<std::size_t>(count));
        // A block of text flushes only if it holds a line feed; other text waits for a later line
        // end or sync.
        if (m_pending.find('\n') != std::string::npos)
            sync();
        return count;
    }
    int sync() override {
        // Only complete UTF-8 sequences are converted; a cut sequence stays in m_pending until its
        // remaining bytes arrive.
        const std::size_t length = CompleteLength(m_pending);
        const std::wstring wide = text::Utf8ToWide(std::string_view(m_pending).substr(0, length));
        m_pending.erase(0, length);
        DWORD written = 0;
        // Having nothing to write counts as success; otherwise the result of WriteConsoleW decides
        // between 0 and -1.
        return wide.empty() || WriteConsoleW(m_console, wide.data(),
                                             static_cast<DWORD>(wide.size()), &written, nullptr)
                   ? 0
                   : -1;
    }

private:
    HANDLE m_console;
    std::string m_pending;
};

void UseConsoleBuffer(std::ostream& stream, DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    if (!IsConsole(handle))
        return;
    // There is one buffer per stream in static storage, so repeated calls reuse it instead of
    // making another.
    static ConsoleBuffer* buffers[2] = {};
    ConsoleBuffer*& buffer = buffers[which == STD_OUTPUT_HANDLE ? 0 : 1];
    if (buffer == nullptr)
        buffer = new ConsoleBuffer(handle); // lives as long as the stream that uses it
    stream.rdbuf(buffer);
}

} // namespace

void AttachParentConsole() {
    // When both streams are redirected nothing would appear on a console, so none is attached.
    if (IsRedirected(STD_OUTPUT_HANDLE) && IsRedirected(STD_ERROR_HANDLE))
        return;
    // Without a parent console to attach, the streams stay as they are.
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    // Only the streams that are not redirected are reopened on the console output, so redirection
    // of the other stream is kept.
    if (!IsRedirected(STD_OUTPUT_HANDLE))
        std::freopen("CONOUT$", "w", stdout);
    if (!IsRedirected(STD_ERROR_HANDLE))
        std::freopen("CONOUT$", "w", stderr);
}

void WriteConsoleAsUnicode() {
    UseConsoleBuffer(std::cout, STD_OUTPUT_HANDLE);
    UseConsoleBuffer(std::cerr, STD_ERROR_HANDLE);
}

bool ErrorIsTerminal() {
    return IsConsole(GetStdHandle(STD_ERROR_HANDLE));
}

} // namespace ovl::cli

#else

#include <unistd.h>

namespace ovl::cli {

void AttachParentConsole() {}

void WriteConsoleAsUnicode() {}

bool ErrorIsTerminal() {
    // Outside Windows, stderr counts as a terminal when isatty says it is one.
    return isatty(STDERR_FILENO) != 0;
}

} // namespace ovl::cli

#endif
