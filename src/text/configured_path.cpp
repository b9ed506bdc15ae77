/*
 * Brings a configured name into the program's form of text where needed, then takes it alone or
 * joins it to the including file's folder.
 */
#include "text/configured_path.h"

#include <cstring>

#include "io/file_text.h"
#include "text/path_text.h"

namespace zunak {

bool configured_path(FileNames& os, const char* including_path, const char* name, Charset charset, char* out,
    std::size_t size, std::size_t& named_from)
{
    named_from = 0;
    // join_path and path_beside are not told the size of out, so a smaller buffer is refused here.
    if (size < path_buffer_size) return false;
    char converted[path_buffer_size];
    if (!file_text_is_copy(os, charset)) {
        const CallResult<std::size_t> taken = os.text_from_file(name, std::strlen(name), charset, converted,
            sizeof converted);
        // A name whose letters the code page lacks, or that does not fit.
        if (taken.failed() || taken.value == sizeof converted) return false;
        converted[taken.value] = '\0';
        name = converted;
    }
    if (os.is_absolute_path(name)) return join_path(out, name, std::strlen(name), "");
    // The length of the folder part: 4 for cfg/a.cfg, where name then begins.
    named_from = static_cast<std::size_t>(file_name_part(including_path) - including_path);
    return path_beside(out, including_path, name);
}

}  // namespace zunak
