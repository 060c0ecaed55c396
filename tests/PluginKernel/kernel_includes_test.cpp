// Keeps the kernel free of any plug-in API and GUI library: its files may include only the
// standard library and each other. The GUI controller (plugingui) is the one exception.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace
{
namespace fs = std::filesystem;

TEST(KernelIncludes, OnlyStandardLibraryAndKernelHeaders)
{
    const fs::path kernelDirectory(TAVELMOOR_KERNEL_SOURCE_DIR);
    const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    int filesChecked = 0;

    for (const fs::directory_entry& entry : fs::directory_iterator(kernelDirectory))
    {
        const fs::path file = entry.path();
        const std::string extension = file.extension().string();
        if (extension != ".h" && extension != ".cpp")
            continue;
        if (file.stem().string().rfind("plugingui", 0) == 0)
            continue;
        ++filesChecked;

        std::ifstream stream(file);
        std::string line;
        while (std::getline(stream, line))
        {
            std::smatch match;
            if (!std::regex_search(line, match, includeLine))
                continue;
            const std::string name = match[2].str();
            if (match[1].str() == "<")
            {
                EXPECT_TRUE(name.find('/') == std::string::npos && name.find('.') == std::string::npos)
                    << file.filename() << " includes <" << name << ">";
            }
            else
            {
                EXPECT_TRUE(fs::exists(kernelDirectory / name))
                    << file.filename() << " includes \"" << name << "\" from outside the kernel";
            }
        }
    }
    EXPECT_GE(filesChecked, 9);
}
}  // namespace
