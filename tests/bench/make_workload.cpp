// Writes a workload for whole-run timings into a folder:
//   zunak_workload <folder> <areas> [A|B]
// Squish.Cfg holds <areas> area lines among comments and other statements;
// Med.Fld holds a folder for all of them but the last, which is new.
// Workload A (the default) gives the area lines no address of their own;
// workload B gives each a -p address in full form that differs from the
// primary one, and puts a comment line before each.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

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

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && !(argc == 4 && (std::string(argv[3]) == "A" || std::string(argv[3]) == "B"))) {
        std::fprintf(stderr, "usage: zunak_workload <folder> <areas> [A|B]\n");
        return 2;
    }
    const bool own_addresses = argc == 4 && std::string(argv[3]) == "B";
    const std::string folder = argv[1];
    const int areas = std::atoi(argv[2]);
    if (areas < 1 || areas > 4096) {
        std::fprintf(stderr, "areas: 1 to 4096\n");
        return 2;
    }
    std::string squish = "; Squish.Cfg for a timing run\r\nAddress 2:5020/1\r\nOrigin A timing run\r\n"
                         "LogFile c:\\squish\\squish.log\r\n";
    std::string list;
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
        if (i + 1 < areas) list += record("Area " + number + " of region 50", tag, "C:\\FIDO\\ECHO\\AREA" + number);
    }
    std::ofstream(folder + "/Squish.Cfg", std::ios::binary) << squish;
    std::ofstream(folder + "/Med.Fld", std::ios::binary) << list;
    return 0;
}
