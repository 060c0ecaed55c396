// Keeps the kernel free of any plug-in API and GUI library: its files may include only the
// standard library and each other. The GUI controller (the files of the plugingui library) is
// the one exception.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace
{
namespace fs = std::filesystem;

// The file names of the GUI controller's library, from its source list.
std::set<std::string> guiControllerFiles()
{
    std::set<std::string> names;
    std::istringstream list(TAVELMOOR_PLUGINGUI_SOURCES);
    std::string entry;
    while (std::getline(list, entry, ','))
        names.insert(fs::path(entry).filename().string());
    return names;
}

TEST(KernelIncludes, TheGUIControllerIsItsOwnLibrary)
{
    const std::set<std::string> files = guiControllerFiles();
    EXPECT_EQ(files.count("plugingui.h"), 1u);
    EXPECT_EQ(files.count("pluginbase.h"), 0u);
}

TEST(KernelIncludes, OnlyStandardLibraryAndKernelHeaders)
{
    const fs::path kernelDirectory(TAVELMOOR_KERNEL_SOURCE_DIR);
    const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    const std::set<std::string> guiController = guiControllerFiles();
    int filesChecked = 0;

    for (const fs::directory_entry& entry : fs::directory_iterator(kernelDirectory))
    {
        const fs::path file = entry.path();
        const std::string extension = file.extension().string();
        if (extension != ".h" && extension != ".cpp")
            continue;
        if (guiController.count(file.filename().string()) != 0)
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
