#pragma once
// The registry of a Wine prefix as its files hold it: system.reg (HKEY_LOCAL_MACHINE) and
// user.reg (the user's HKEY_CURRENT_USER), read once the prefix's wineserver has ended, which
// writes them out. Keys are named as "HKLM\Software\..." and "HKCU\Software\...", each value
// by its name ("@" for the default one) with its data as the file writes it: "Tarvo" with its
// quotes for a string, dword:00000001 for a number.
#include <map>
#include <string>
#include <vector>

class cWineRegistry {
public:
    using Values = std::map<std::string, std::string>;

    explicit cWineRegistry(const std::string& prefix);

    // Why a file could not be read; empty when both were.
    const std::string& Problem() const { return problem; }
    const std::map<std::string, Values>& Keys() const { return keys; }
    // The keys whose name or values mention one of the words, ignoring case.
    std::map<std::string, Values> Mentioning(const std::vector<std::string>& words) const;

    // A string value's text, without its quotes and the file's escapes; "" for another kind.
    static std::string Text(const std::string& data);

private:
    void ReadFile(const std::string& path, const std::string& root);

    std::map<std::string, Values> keys;
    std::string problem;
};

// A GUID as Windows Installer writes it into its registry keys: the hex digits of
// {F189C091-E3C1-5EB2-A2EC-785CCD2B191E} as 190C981F1C3E2BE52ACE87C5DCB291E1 (each of the
// first three groups reversed, each byte of the rest with its two digits swapped).
std::string PackedGuid(const std::string& guid);
