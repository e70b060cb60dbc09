#pragma once
// LibreOffice for the tests that check the engine's files against it: whether it is installed,
// one headless conversion of files in a folder, and the small file helpers those tests share.
// Tests that need LibreOffice skip when it is not installed.
#include <gtest/gtest.h>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lotest {

// Whether soffice is on the path.
bool HasLibreOffice();

// A new folder Name_<unique letters> under the temporary directory.
std::filesystem::path TempFolder(const std::string& Name);

void WriteFile(const std::filesystem::path& File, const std::vector<uint8_t>& Bytes);
std::string ReadText(const std::filesystem::path& File);

// Converts Files (relative to Folder, or absolute) with one headless LibreOffice run whose profile
// lies in Folder/profile to Format (what --convert-to takes: "fods", "csv", "ods", "xlsx",
// "xls:MS Excel 97"); the results go to OutFolder (relative to Folder; Folder itself when empty).
// Options (an input filter, say) come before the files. A failure names the command.
::testing::AssertionResult Convert(const std::filesystem::path& Folder, const std::vector<std::string>& Files,
                                   const std::string& Format, const std::string& OutFolder = "",
                                   const std::string& Options = "");

// Convert with the files shared out among Runs LibreOffice runs side by side, each with a profile
// of its own (Folder/profile-<n>) and about as many bytes to read: many files take a fraction of
// one run's time where cores are free.
::testing::AssertionResult ConvertSideBySide(const std::filesystem::path& Folder, const std::vector<std::string>& Files,
                                             const std::string& Format, const std::string& OutFolder, int Runs);

// The flat document LibreOffice makes of File (in Folder); empty when the conversion failed.
std::string FlatDocument(const std::filesystem::path& Folder, const std::string& File);

// Text of an XML file with its entities ("&amp;", "&#x41;") decoded.
std::string XmlText(const std::string& S);

// The start tags ("<name a=\"1\" ...") of every element Name of an XML text, in document order.
std::vector<std::string> StartTags(const std::string& Xml, const std::string& Name);

// The value of attribute Name of a start tag, decoded; empty when the tag has none.
std::string Attribute(const std::string& Tag, const std::string& Name);

}  // namespace lotest
