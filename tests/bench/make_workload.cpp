// Writes a workload for whole-run timings into a folder:
//   zunak_workload <folder> <areas> [A|B|F] [reversed|shuffled|sorted]
// Squish.Cfg holds <areas> area lines among comments and other statements;
// Med.Fld holds a folder for all of them but the last, which is new.
// Workload A (the default) gives the area lines no address of their own;
// workload B gives each a -p address in full form that differs from the
// primary one, and puts a comment line before each.
// Workload F is a husky setup: a fidoconfig main file "config" that
// includes 16 files of the areas in turn, each area line with options and
// links, zunak.cfg reading it, and a file "inputs" naming them all.
// The order word puts the folders of A or B in another order than the
// area lines': the reverse, a fixed shuffle, or sorted by tag as an editor
// may keep them.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

void put_le(std::string& out, unsigned value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string record(const std::string& title, const std::string& tag, const std::string& path)
{
    std::string out;
    put_le(out, static_cast<unsigned>(58 + title.size() + tag.size() + path.size()), 2);
    put_le(out, 0x0821, 2);
    put_le(out, 0, 2);
    put_le(out, static_cast<unsigned>(title.size()), 2);
    put_le(out, static_cast<unsigned>(tag.size()), 2);
    put_le(out, static_cast<unsigned>(path.size()), 2);
    put_le(out, 0, 4);
    put_le(out, 0, 8);
    put_le(out, 0x0100, 4);
    out.append(30, '\0');
    return out + title + tag + path;
}

constexpr int include_count = 16;

int write_fidoconfig(const std::string& folder, int areas)
{
    std::string main = "# fidoconfig for a timing run\nName Timing\nSysop Nobody\nAddress 2:5020/1@fidonet\n"
                       "set BASE=/var/spool/fido/msgbase\nInbound /var/spool/fido/in\nOutbound /var/spool/fido/out\n"
                       "Link Uplink\nAka 2:5020/52\nPassword secret\n\n"
                       "NetmailArea NETMAIL [BASE]/netmail -b Squish\n"
                       "EchoAreaDefaults -b Squish -$m 500 -dupeCheck move\n";
    std::string inputs = "config";
    std::string list = record("Netmail", "NETMAIL", "/var/spool/fido/msgbase/netmail");
    for (int file = 0; file < include_count; ++file) {
        const std::string name = "areas" + std::to_string(file);
        main += "include " + name + "\n";
        inputs += " " + name;
        std::string lines = "# areas of group " + std::to_string(file) + "\n";
        // The netmail area is one of the areas.
        for (int i = file; i + 1 < areas; i += include_count) {
            const std::string number = std::to_string(i);
            const std::string tag = "R50.AREA." + number;
            if (i % 16 == 0) lines += "#\n# ------------------------------------------- group " + number + "\n";
            lines += "EchoArea " + tag + " [BASE]/area" + number + " -d \"Area " + number
                + " of region 50\" 2:5020/52 2:5020/53 -def\n";
            if (i + 2 < areas) list += record("Area " + number, tag, "/var/spool/fido/msgbase/area" + number);
        }
        std::ofstream(folder + "/" + name, std::ios::binary) << lines;
    }
    std::ofstream(folder + "/config", std::ios::binary) << main;
    std::ofstream(folder + "/zunak.cfg", std::ios::binary) << "AreaFile Fidoconfig\nPathStyle Unix\n";
    std::ofstream(folder + "/Med.Fld", std::ios::binary) << list;
    std::ofstream(folder + "/inputs", std::ios::binary) << inputs << " zunak.cfg Med.Fld\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string kind = argc >= 4 ? argv[3] : "A";
    const std::string order = argc == 5 ? argv[4] : "";
    const bool known_order = order.empty() || order == "reversed" || order == "shuffled" || order == "sorted";
    if (argc < 3 || argc > 5 || !(kind == "A" || kind == "B" || kind == "F") || !known_order) {
        std::fprintf(stderr, "usage: zunak_workload <folder> <areas> [A|B|F] [reversed|shuffled|sorted]\n");
        return 2;
    }
    const bool own_addresses = kind == "B";
    const std::string folder = argv[1];
    const int areas = std::atoi(argv[2]);
    if (areas < 1 || areas > 4096) {
        std::fprintf(stderr, "areas: 1 to 4096\n");
        return 2;
    }
    if (kind == "F") return write_fidoconfig(argv[1], areas);
    std::string squish = "; Squish.Cfg for a timing run\r\nAddress 2:5020/1\r\nOrigin A timing run\r\n"
                         "LogFile c:\\squish\\squish.log\r\n";
    std::vector<std::pair<std::string, std::string>> folders;  // tag, record
    for (int i = 0; i < areas; ++i) {
        const std::string number = std::to_string(i);
        const std::string tag = "R50.AREA." + number;
        const std::string path = "c:\\fido\\echo\\area" + number;
        if (i % 16 == 0) squish += ";\r\n; ------------------------------------------- group " + number + "\r\n";
        if (i % 50 == 7) squish += "Routing c:\\squish\\route" + number + ".cfg\r\n";
        std::string flags = "-$";
        if (own_addresses) {
            squish += "; " + tag + ": the area of group " + std::to_string(i / 16) + "\r\n";
            flags += " -p2:" + std::to_string(5000 + i % 100) + "/" + std::to_string(100 + i) + "." + std::to_string(i % 7 + 1);
        }
        squish += "EchoArea        " + tag + "        " + path + "        " + flags + " 2:5020/52 2:5020/53\r\n";
        if (i + 1 < areas) folders.emplace_back(tag, record("Area " + number + " of region 50", tag, "C:\\FIDO\\ECHO\\AREA" + number));
    }
    if (order == "reversed") std::reverse(folders.begin(), folders.end());
    if (order == "sorted") std::sort(folders.begin(), folders.end());
    if (order == "shuffled") {
        std::uint64_t state = 88172645463325252ull;
        for (std::size_t at = folders.size(); at > 1; --at) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            std::swap(folders[at - 1], folders[state % at]);
        }
    }
    std::string list;
    for (const auto& folder_record : folders) list += folder_record.second;
    std::ofstream(folder + "/Squish.Cfg", std::ios::binary) << squish;
    std::ofstream(folder + "/Med.Fld", std::ios::binary) << list;
    return 0;
}
