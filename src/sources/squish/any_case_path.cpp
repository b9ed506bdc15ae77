#include "sources/squish/any_case_path.h"

#include <cerrno>
#include <cstring>

#include "text/ascii_case.h"
#include "text/path_text.h"

namespace zunak {

namespace {

bool same_name(const char* a, const char* b, std::size_t length)
{
    for (std::size_t at = 0; at < length; ++at)
        if (capital(static_cast<unsigned char>(a[at])) != capital(static_cast<unsigned char>(b[at]))) return false;
    return true;
}

// The entries of a folder that name one component in any letter case: how
// many, and the first.
class ComponentMatches : public FolderEntries {
public:
    ComponentMatches(const char* component, std::size_t length) : component_(component), length_(length) {}

    void entry(const char* name) override
    {
        if (std::strlen(name) != length_ || !same_name(name, component_, length_)) return;
        if (count_++ == 0) std::memcpy(first_, name, length_);
    }

    int count() const { return count_; }
    const char* first() const { return first_; }

private:
    const char* component_;
    std::size_t length_;
    int count_ = 0;
    char first_[path_buffer_size] = {};
};

bool is_dot_or_dot_dot(const char* component, std::size_t length)
{
    return (length == 1 && component[0] == '.') || (length == 2 && component[0] == '.' && component[1] == '.');
}

}  // namespace

AnyCaseFound find_in_any_case(FileNames& os, const char* path, std::size_t from, char* out, int& error)
{
    const int error_before = error;
    const std::size_t length = std::strlen(path);
    if (length >= path_buffer_size || from > length) {
        error = ENAMETOOLONG;
        return AnyCaseFound::none;
    }
    std::memcpy(out, path, length + 1);
    // out holds path with the components before at replaced by what was
    // found; a name found has the length of the one written.
    for (std::size_t at = from; at < length;) {
        const char* end = static_cast<const char*>(std::memchr(path + at, '/', length - at));
        const std::size_t stop = end != nullptr ? static_cast<std::size_t>(end - path) : length;
        const std::size_t component_length = stop - at;
        if (component_length > 0 && !is_dot_or_dot_dot(path + at, component_length)) {
            const char kept = out[stop];
            out[stop] = '\0';
            if (!os.exists(out).value) {
                // The folder it stands in: what stands before it, or the current one.
                const char saved = out[at];
                out[at] = '\0';
                ComponentMatches matches(path + at, component_length);
                error = os.read_folder(at == 0 ? "." : out, matches).error;
                out[at] = saved;
                if (error != 0) return AnyCaseFound::none;
                if (matches.count() == 0) {
                    error = error_before;
                    return AnyCaseFound::none;
                }
                if (matches.count() > 1) return AnyCaseFound::several;
                std::memcpy(out + at, matches.first(), component_length);
            }
            out[stop] = kept;
        }
        at = stop + 1;
    }
    return AnyCaseFound::one;
}

}  // namespace zunak
