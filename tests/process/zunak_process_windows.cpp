// The process runner on Windows: CreateProcessW with pipes for the standard
// streams, each drained by a thread of its own so neither can fill and stall
// the program.
#include "process/zunak_process.h"

#include <algorithm>
#include <chrono>
#include <cwchar>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <windows.h>

#include "platform/windows_errors.h"
#include "platform/windows_platform.h"

namespace zunak::testing {

namespace {

// The status a terminated run ends with; any value would do, as killed tells.
constexpr UINT terminated_status = 0xDEAD;

std::wstring wide(const std::string& bytes)
{
    // A UTF-8 text takes at most one UTF-16 unit per byte.
    std::wstring text(bytes.size() + 1, L'\0');
    std::size_t units = wide_from_bytes(bytes.c_str(), text.data(), text.size());
    if (units == 0) throw std::runtime_error("cannot convert " + bytes);
    text.resize(units - 1);
    return text;
}

// One argument as the C runtime's command-line parser takes it back apart:
// quoted when it holds blanks or quotes, backslashes doubled before a quote.
std::wstring quoted(const std::wstring& argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        out.push_back(c);
    }
    out.append(2 * backslashes, L'\\');
    out.push_back(L'"');
    return out;
}

// The program's lines end with CR LF on Windows. When every line end is
// CR LF and no CR stands elsewhere, the CRs are dropped so the tests compare
// the same lines on every platform; otherwise the bytes come marked, so that
// no comparison can pass.
std::string lines_without_carriage_returns(const std::string& raw)
{
    std::string lines;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        bool line_end = raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n';
        bool bare = (raw[i] == '\r' && !line_end) || (raw[i] == '\n' && (i == 0 || raw[i - 1] != '\r'));
        if (bare) return "<not CR LF line ends>" + raw;
        if (!line_end) lines.push_back(raw[i]);
    }
    return lines;
}

struct Pipe {
    HANDLE read = nullptr;
    HANDLE write = nullptr;

    Pipe()
    {
        // The write end is inherited by the program; the read end stays here.
        SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        if (!CreatePipe(&read, &write, &inheritable, 0)) throw std::runtime_error("CreatePipe failed");
        SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    }
    ~Pipe()
    {
        close_write();
        if (read != nullptr) CloseHandle(read);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    void close_write()
    {
        if (write != nullptr) CloseHandle(write);
        write = nullptr;
    }
};

void drain(HANDLE from, std::string& into)
{
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(from, buffer, sizeof buffer, &got, nullptr) && got > 0) into.append(buffer, got);
}

std::wstring name_of(const std::wstring& entry)
{
    // A name may begin with "=" (the per-drive folders of cmd.exe).
    return entry.substr(0, entry.find(L'=', 1));
}

// The environment the test runs in with the entries of added in place of
// those of the same name (Windows compares names without regard to case),
// as the block CreateProcessW takes: entries ended by a zero, then a zero.
std::wstring environment_block(const std::vector<std::string>& added)
{
    std::vector<std::wstring> entries;
    wchar_t* inherited = GetEnvironmentStringsW();
    for (const wchar_t* entry = inherited; *entry != L'\0'; entry += std::wcslen(entry) + 1) entries.emplace_back(entry);
    FreeEnvironmentStringsW(inherited);
    for (const std::string& text : added) {
        const std::wstring entry = wide(text);
        const std::wstring name = name_of(entry);
        std::erase_if(entries, [&](const std::wstring& old) { return _wcsicmp(name_of(old).c_str(), name.c_str()) == 0; });
        entries.push_back(entry);
    }
    std::sort(entries.begin(), entries.end(),
        [](const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) < 0; });
    std::wstring block;
    for (const std::wstring& entry : entries) block += entry + L'\0';
    return block + L'\0';
}

}  // namespace

ProcessResult run_zunak_process(const TempFolder& folder, const std::vector<std::string>& arguments,
    const ProcessOptions& options, const std::string& program)
{
    // Made absolute here: the program starts in the folder, on another drive.
    const std::wstring program_path = std::filesystem::absolute(wide(program)).wstring();
    std::wstring command_line = options.argv0.empty() ? quoted(program_path) : quoted(wide(options.argv0));
    for (const std::string& argument : arguments) command_line += L" " + quoted(wide(argument));
    const std::wstring folder_path = wide(folder.path());

    Pipe out;
    Pipe err;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = options.close_stdout ? nullptr : out.write;
    startup.hStdError = options.merge_stderr_into_stdout ? out.write : err.write;
    PROCESS_INFORMATION process{};
    // The test's own environment is inherited unless entries are added.
    std::wstring environment = options.environment.empty() ? std::wstring() : environment_block(options.environment);
    // Under wine a start now and then fails for a moment after many
    // processes were cut off part way; a few more tries tell that from a
    // program that cannot be started at all.
    DWORD start_error = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (CreateProcessW(program_path.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                CREATE_UNICODE_ENVIRONMENT, environment.empty() ? nullptr : environment.data(), folder_path.c_str(),
                &startup, &process)) {
            start_error = 0;
            break;
        }
        start_error = GetLastError();
        std::this_thread::sleep_for(std::chrono::milliseconds(200 << attempt));
    }
    if (start_error != 0)
        throw std::runtime_error(
            "CreateProcessW failed for " + program + " (error " + std::to_string(start_error) + ")");
    CloseHandle(process.hThread);
    // Only the program holds the write ends now: its end is the pipes' end.
    out.close_write();
    err.close_write();
    if (options.while_running) options.while_running();

    ProcessResult result;
    std::string raw_out;
    std::string raw_err;
    std::thread out_reader(drain, out.read, std::ref(raw_out));
    std::thread err_reader(drain, err.read, std::ref(raw_err));
    if (options.kill_after_microseconds >= 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(options.kill_after_microseconds));
        // Only a program still running is cut part way.
        result.killed = WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT
            && TerminateProcess(process.hProcess, terminated_status) != 0;
    }
    const DWORD limit = static_cast<DWORD>(child_time_limit_seconds()) * 1000;
    const bool overran = WaitForSingleObject(process.hProcess, limit) == WAIT_TIMEOUT;
    if (overran) {
        TerminateProcess(process.hProcess, terminated_status);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    DWORD exit_code = 0;
    GetExitCodeProcess(process.hProcess, &exit_code);
    CloseHandle(process.hProcess);
    out_reader.join();
    err_reader.join();
    if (overran) throw std::runtime_error(overran_message(program, arguments));

    result.status = result.killed ? -1 : static_cast<int>(exit_code);
    result.out = lines_without_carriage_returns(raw_out);
    result.err = lines_without_carriage_returns(raw_err);
    return result;
}

void set_modification_time(const std::string& path, std::filesystem::file_time_type moment)
{
    // Backup semantics let a directory be opened as well as a file.
    HANDLE entry = CreateFileW(wide(path).c_str(), FILE_WRITE_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (entry == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path);
    // A FILETIME counts tenths of a microsecond since 1601.
    using ticks = std::chrono::duration<long long, std::ratio<1, 10000000>>;
    constexpr unsigned long long from_1601_to_1970 = 116444736000000000ull;
    const unsigned long long since_1601 = from_1601_to_1970
        + static_cast<unsigned long long>(
            std::chrono::duration_cast<ticks>(std::chrono::file_clock::to_sys(moment).time_since_epoch()).count());
    const FILETIME modified{static_cast<DWORD>(since_1601), static_cast<DWORD>(since_1601 >> 32)};
    const bool set = SetFileTime(entry, nullptr, nullptr, &modified) != 0;
    CloseHandle(entry);
    if (!set) throw std::runtime_error("cannot set the time of " + path);
}

std::string platform_description(Fault fault)
{
    DWORD code = ERROR_GEN_FAILURE;
    switch (fault) {
    case Fault::create_on_taken_name: code = ERROR_FILE_EXISTS; break;
    case Fault::link_on_taken_name: code = ERROR_ALREADY_EXISTS; break;
    case Fault::missing_folder: code = ERROR_PATH_NOT_FOUND; break;
    case Fault::missing_file: code = ERROR_FILE_NOT_FOUND; break;
    case Fault::directory_opened:
    case Fault::delete_refused: code = ERROR_ACCESS_DENIED; break;
    case Fault::file_too_large: code = ERROR_DISK_FULL; break;
    }
    WindowsPlatform os;
    return os.describe_error(windows_error(code));
}

}  // namespace zunak::testing
