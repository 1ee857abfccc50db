// The Windows Installer package (build-win64/tarvo-<version>-x64.msi, made by
// scripts/build-windows.sh beside the zip) as msitools' msiinfo reads its tables: one row a
// fact school IT relies on (what it installs where, its shortcuts, its uninstall entry, its
// upgrades), each read from the tables and held against what it must be.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "MsiTestSupport.h"
#include "cMsiPackage.h"

namespace fs = std::filesystem;

namespace {


// The files the package installs, each below the install folder ("Media/bin.png").
std::string PackagedFiles(const cMsiPackage& msi)
{
    // The Directory table is a tree in which each row names its parent, so the paths have to be
    // put together from the rows.
    std::map<std::string, std::pair<std::string, std::string>> folders;  // id: parent, name
    for (const cMsiPackage::Row& row : msi.Table("Directory")) {
        folders[row.at("Directory")] = {row.at("Directory_Parent"), row.at("DefaultDir")};
    }
    // Climbs from a folder to INSTALLDIR and adds names on the way back: a folder Media directly
    // under INSTALLDIR gives "" + "Media" + "/", so its bin.png becomes "Media/bin.png". A chain
    // that ends elsewhere yields a marked path instead of an error, so that a misplaced file shows
    // up in the comparison. It is a std::function because the lambda calls itself.
    std::function<std::string(const std::string&)> below = [&](const std::string& id) -> std::string {
        if (id == "INSTALLDIR") {
            return "";
        }
        const auto found = folders.find(id);
        if (found == folders.end() || found->second.first.empty()) {
            return "(outside the install folder: " + id + ")/";
        }
        return below(found->second.first) + found->second.second + "/";
    };
    // A File row names only its component, and the component names the folder, hence this step
    // between the two.
    std::map<std::string, std::string> componentFolder;
    for (const cMsiPackage::Row& row : msi.Table("Component")) {
        componentFolder[row.at("Component")] = row.at("Directory_");
    }
    std::vector<std::string> files;
    for (const cMsiPackage::Row& row : msi.Table("File")) {
        files.push_back(below(componentFolder[row.at("Component_")]) + row.at("FileName"));
    }
    // Sorted as FilesIn sorts, since the fact FilesAreTheZips compares the two joined lists as
    // plain text.
    std::sort(files.begin(), files.end());
    return Joined(files);
}

// Which of the repository's icons (data/icons/SIZE/tarvo.png) the package's icon holds, as
// "48x48 128x128 256x256", each entry's picture compared byte for byte; "other" for an entry
// that is none of them.
std::string IconPictures(const std::string& ico)
{
    // Icon files store numbers with the low byte first, so the bytes 00 01 read as 256. The casts
    // to unsigned char keep bytes from 0x80 up from turning negative, and a read past the end
    // gives 0.
    auto u16 = [&](size_t at) {
        return at + 2 <= ico.size() ? static_cast<unsigned char>(ico[at]) | static_cast<unsigned char>(ico[at + 1]) << 8
                                    : 0;
    };
    auto u32 = [&](size_t at) { return static_cast<size_t>(u16(at)) | static_cast<size_t>(u16(at + 2)) << 16; };
    // An icon file starts with a zero word and the type 1; the number of pictures follows at
    // offset 4.
    if (u16(0) != 0 || u16(2) != 1) {
        return "not an icon";
    }
    std::vector<std::string> pictures;
    for (int i = 0; i < u16(4); ++i) {
        // Six bytes of header, then 16 bytes an entry, so the third entry starts at 38.
        const size_t entry = 6 + 16 * static_cast<size_t>(i);
        // The width is a single byte, which cannot hold 256, so the format writes that size as 0.
        const int side = (unsigned char)ico[entry] == 0 ? 256 : (unsigned char)ico[entry];
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        const size_t length = u32(entry + 8);
        const size_t offset = u32(entry + 12);
        // The bounds come first because compare throws when the offset lies past the end. A
        // repository picture that cannot be read comes back as "" from Bytes, so a non-empty entry
        // then counts as "other".
        const bool same = offset + length <= ico.size()
            && ico.compare(offset, length, Bytes(std::string(TARVO_SOURCE_DIR) + "/data/icons/" + size + "/tarvo.png"))
                == 0;
        pictures.push_back(same ? size : "other");
    }
    return Joined(pictures);
}

// Puts the chosen columns into one line of text, so that a fact can compare several at once. A
// column the row lacks shows as "(none)", which keeps it apart from one that is present but empty.
std::string Columns(const cMsiPackage::Row& row, const std::vector<std::string>& columns)
{
    std::vector<std::string> values;
    for (const std::string& column : columns) {
        const auto found = row.find(column);
        values.push_back(found == row.end() ? "(none)" : found->second);
    }
    return Joined(values, " | ");
}

// The package of another version, made in the test from the same files.
std::string ProductCodeOfAPackageAt(const std::string& version)
{
    // Must outlive the reading of the package below, since its destructor deletes the folder that
    // holds it.
    cScratch scratch;
    const std::string path = scratch.folder + "/other.msi";
    const std::string problem = cMsiPackage::Make(Stage(), version, path);
    // When the package cannot be made, the problem text takes the place of the code, so the failed
    // comparison says why.
    return problem.empty() ? cMsiPackage(path).Property("ProductCode") : problem;
}

// One row of the test: both sides are functions of the package, because some expected values are
// themselves taken from it (its UpgradeCode, its ProductCode) or from the files on disk.
struct TableFact {
    const char* name;
    std::function<std::string(const cMsiPackage&)> read;
    std::function<std::string(const cMsiPackage&)> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the fact's name in its messages;
// otherwise it would dump the bytes of the struct.
void PrintTo(const TableFact& fact, std::ostream* out)
{
    *out << fact.name;
}

// The value is captured by copy, because the returned function lives on in the static table after
// the argument is gone.
std::function<std::string(const cMsiPackage&)> Is(const std::string& value)
{
    return [value](const cMsiPackage&) { return value; };
}

std::function<std::string(const cMsiPackage&)> PropertyOf(const std::string& name)
{
    return [name](const cMsiPackage& msi) { return msi.Property(name); };
}

// Built on the first call and not during static initialisation, as it copies VERSION, which
// another source file constructs.
const std::vector<TableFact>& TableFacts()
{
    static const std::vector<TableFact> facts = {
        {"ProductName", PropertyOf("ProductName"), Is("Tarvo")},
        {"Publisher", PropertyOf("Manufacturer"), Is("Quibrant")},
        {"Version", PropertyOf("ProductVersion"), Is(VERSION)},
        {"PerMachine", PropertyOf("ALLUSERS"), Is("1")},
        {"NoModifyInTheUninstallEntry", PropertyOf("ARPNOMODIFY"), Is("1")},
        {"NoRepairInTheUninstallEntry", PropertyOf("ARPNOREPAIR"), Is("1")},
        {"IconOfTheUninstallEntry", PropertyOf("ARPPRODUCTICON"), Is("tarvo.ico")},
        {"LinkToTheProject",
         [](const cMsiPackage& msi) {
             const std::string url = msi.Property("ARPURLINFOABOUT");
             return url.substr(0, url.find("://") == std::string::npos ? 0 : url.find("://") + 3)
                 + (url.size() > 8 ? "..." : "");
         },
         Is("https://...")},
        {"IconIsTheRepositorysIcons", [](const cMsiPackage& msi) { return IconPictures(msi.Stream("Icon.tarvo.ico")); },
         Is("48x48 128x128 256x256")},
        {"InstallFolderInProgramFiles",
         [](const cMsiPackage& msi) {
             return Columns(msi.Find("Directory", "Directory", "INSTALLDIR"), {"Directory_Parent", "DefaultDir"});
         },
         Is("ProgramFiles64Folder | Tarvo")},
        {"FilesAreTheZips", PackagedFiles, [](const cMsiPackage&) { return Joined(FilesIn(Stage())); }},
        {"StartMenuShortcutStartsTheProgramInItsFolder",
         [](const cMsiPackage& msi) {
             // Target is a formatted text, so the folder property stands in brackets there, while
             // WkDir holds the bare property name.
             return Columns(msi.Find("Shortcut", "Shortcut", "StartMenuShortcut"),
                            {"Directory_", "Name", "Target", "WkDir", "Icon_"});
         },
         Is("ProgramMenuFolder | Tarvo | [INSTALLDIR]tarvo.exe | INSTALLDIR | tarvo.ico")},
        {"DesktopShortcutOnlyWithItsProperty",
         [](const cMsiPackage& msi) {
             const cMsiPackage::Row shortcut = msi.Find("Shortcut", "Shortcut", "DesktopShortcut");
             const auto component = shortcut.find("Component_");
             // The condition belongs to the component, not to the shortcut, so the shortcut's
             // Component_ leads to the second row. If the shortcut is missing, an empty name is
             // looked up instead of dereferencing end().
             return Columns(shortcut, {"Directory_", "Target", "WkDir"}) + " | "
                 + Columns(msi.Find("Component", "Component", component == shortcut.end() ? "" : component->second),
                           {"Condition"});
         },
         // (Also while it is removed, without the property: a component whose condition fails
         // stays as it is.)
         Is("DesktopFolder | [INSTALLDIR]tarvo.exe | INSTALLDIR | DESKTOPSHORTCUT = \"1\" OR REMOVE ~= \"ALL\"")},
        {"DesktopShortcutPropertyReachesARaisedInstallation",
         [](const cMsiPackage& msi) {
             // The added semicolons let the first and last names match like those in the middle,
             // and stop a longer name that merely contains DESKTOPSHORTCUT from matching.
             const std::string secure = ";" + msi.Property("SecureCustomProperties") + ";";
             return std::string(secure.find(";DESKTOPSHORTCUT;") != std::string::npos ? "secure" : "not secure");
         },
         Is("secure")},
        {"NothingWrittenOutsideItsFoldersAndShortcuts",
         [](const cMsiPackage& msi) {
             std::string rows;
             for (const char* table : {"Registry", "RemoveFile", "CreateFolder", "CustomAction", "ServiceInstall"}) {
                 // The count stands beside the table's name, so a failure shows which table has
                 // gained rows. Each entry ends in "; ", the last one too, as the expected text
                 // does.
                 rows += std::string(table) + " " + std::to_string(msi.Table(table).size()) + "; ";
             }
             return rows;
         },
         Is("Registry 0; RemoveFile 0; CreateFolder 0; CustomAction 0; ServiceInstall 0; ")},
        {"OlderVersionsUpgradedNewerOnesDetected",
         [](const cMsiPackage& msi) {
             std::vector<std::string> rows;
             for (const cMsiPackage::Row& row : msi.Table("Upgrade")) {
                 // Rows are joined in the order they are read, so the expected text fixes their
                 // order as well as their contents.
                 rows.push_back(
                     Columns(row, {"UpgradeCode", "VersionMin", "VersionMax", "Attributes", "ActionProperty"}));
             }
             return Joined(rows, "; ");
         },
         [](const cMsiPackage& msi) {
             // Below this version (not including it): found, its features taken over, and
             // removed; above it: only found (2: only detect).
             const std::string code = msi.Property("UpgradeCode");
             // The blank between two bars is an open end of the range. VERSION is the upper bound
             // of the first row and the lower bound of the second, and neither includes it, so the
             // same version falls under neither row.
             return code + " |  | " + VERSION + " | 1 | WIX_UPGRADE_DETECTED; " + code + " | " + VERSION
                 + " |  | 2 | WIX_DOWNGRADE_DETECTED";
         }},
        {"OlderVersionRemovedBeforeTheNewerOneIsInstalled",
         [](const cMsiPackage& msi) {
             std::map<int, std::string> order;
             for (const cMsiPackage::Row& row : msi.Table("InstallExecuteSequence")) {
                 // Keyed by number so that the map walks the actions in the order they run; as
                 // text, 1400 would come before 900.
                 order[std::stoi(row.at("Sequence"))] = row.at("Action");
             }
             std::vector<std::string> around;
             for (const auto& [sequence, action] : order) {
                 // Only these three are kept, so other actions may stand between them without
                 // failing the fact.
                 if (action == "InstallValidate" || action == "RemoveExistingProducts"
                     || action == "InstallInitialize") {
                     around.push_back(action);
                 }
             }
             return Joined(around);
         },
         Is("InstallValidate RemoveExistingProducts InstallInitialize")},
        {"DowngradeRefusedWithAMessage",
         [](const cMsiPackage& msi) {
             // Indexing gives "" when the row has no Description, so a missing condition fails as
             // a difference in text and does not throw.
             return msi.Find("LaunchCondition", "Condition", "NOT WIX_DOWNGRADE_DETECTED")["Description"];
         },
         Is("Een nieuwere versie van Tarvo is al geïnstalleerd. A newer version of Tarvo is already installed.")},
        {"ProductCodeOfAVersionIsAlwaysTheSame", [](const cMsiPackage&) { return ProductCodeOfAPackageAt(VERSION); },
         PropertyOf("ProductCode")},
        {"ProductCodeDiffersFromAnotherVersions",
         [](const cMsiPackage& msi) {
             const std::string other = ProductCodeOfAPackageAt(VersionBelow(VERSION));
             // A product code is 38 characters: 32 hex digits, 4 hyphens and 2 braces. The length
             // check keeps a problem text from passing as a different code; in that case, or when
             // both codes are equal, the text itself is returned and appears in the failure.
             return std::string(other.size() == 38 && other != msi.Property("ProductCode") ? "another" : other);
         },
         Is("another")},
    };
    return facts;
}

class MsiTables : public ::testing::TestWithParam<TableFact> {};

TEST_P(MsiTables, Hold)
{
    const cMsiPackage msi(PackagePath());
    // Stops here when the package has not been built, before any fact is read from it.
    ASSERT_TRUE(fs::exists(msi.Path())) << "no " << msi.Path() << " (scripts/build-windows.sh makes it)";
    const std::string expected = GetParam().expected(msi);
    const std::string read = GetParam().read(msi);
    // Problem() is asked for after both sides have been read, so that it can tell of trouble met
    // on the way.
    EXPECT_EQ(read, expected) << msi.Problem();
}

// The fact's name becomes the end of the test's name, as in Package/MsiTables.Hold/ProductName.
// GoogleTest therefore needs the names to be unique and made of letters, digits and underscores
// only.
INSTANTIATE_TEST_SUITE_P(Package, MsiTables, ::testing::ValuesIn(TableFacts()),
                         [](const auto& info) { return std::string(info.param.name); });


}  // namespace
