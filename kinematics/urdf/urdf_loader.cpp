#include "kinematics/urdf/urdf_loader.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <console_bridge/console.h>
#include <tinyxml.h>
#include <urdf_parser/urdf_parser.h>

#include "kinematics/urdf/urdf_chains.h"
#include "kinematics/urdf/urdf_skeleton_builder.h"
#include "kinematics/urdf/urdf_visuals.h"

namespace Linkra {

namespace {

// Collects the parser's error messages, which it would otherwise print, for the error text.
class ParserMessages : public console_bridge::OutputHandler {
  public:
    ParserMessages() { console_bridge::useOutputHandler(this); }
    ~ParserMessages() override { console_bridge::restorePreviousOutputHandler(); }
    ParserMessages(const ParserMessages&) = delete;
    ParserMessages& operator=(const ParserMessages&) = delete;

    void log(const std::string& text, console_bridge::LogLevel level, const char* /*filename*/,
             int /*line*/) override {
        if (level >= console_bridge::CONSOLE_BRIDGE_LOG_ERROR) {
            errors_ += (errors_.empty() ? "" : "; ") + text;
        }
    }

    const std::string& errors() const { return errors_; }

  private:
    std::string errors_;
};

// Where and why the document's XML is malformed, or "" when it is well-formed. urdfdom reads
// the text with TinyXML too, but says no more than "Error parsing Element.".
std::string xml_fault(const TiXmlDocument& document) {
    if (!document.Error()) {
        return "";
    }
    // A document with no element at all has no place for its error: row 0.
    const std::string place =
        document.ErrorRow() > 0 ? " at line " + std::to_string(document.ErrorRow()) : "";
    return "malformed XML" + place + ": " + document.ErrorDesc();
}

// The links in the order the file lists them; the model keeps them by name.
std::vector<std::string> link_order(const TiXmlDocument& document) {
    std::vector<std::string> names;
    const TiXmlElement* robot = document.FirstChildElement("robot");
    for (const TiXmlElement* link = robot ? robot->FirstChildElement("link") : nullptr; link;
         link = link->NextSiblingElement("link")) {
        const char* name = link->Attribute("name");
        names.emplace_back(name ? name : "");
    }
    return names;
}

// What the file system says of a file that cannot be opened, in the user's words.
std::string open_fault() {
    switch (errno) {
        case ENOENT:
            return "no such file";
        case EACCES:
            return "permission denied";
        default:
            return std::strerror(errno);
    }
}

}  // namespace

bool read_urdf_file(const std::string& path, std::string& text, std::string& error) {
    // A folder opens as a file on Linux and reads as an error.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        error = path + ": a folder, not a file";
        return false;
    }
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": " + open_fault();
        return false;
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    text = contents.str();
    if (text.empty()) {
        error = path + ": an empty file";
        return false;
    }
    return true;
}

std::unique_ptr<UrdfRobot> load_urdf_file(const std::string& path,
                                          const std::vector<std::string>& tips, std::string& error,
                                          const std::vector<std::string>& package_paths) {
    std::string text;
    if (!read_urdf_file(path, text, error)) {
        return nullptr;
    }
    return load_urdf_text(text, path, tips, error, package_paths);
}

std::unique_ptr<UrdfRobot> load_urdf_text(const std::string& text, const std::string& source,
                                          const std::vector<std::string>& tips, std::string& error,
                                          const std::vector<std::string>& package_paths) {
    TiXmlDocument document;
    document.Parse(text.c_str());
    if (const std::string fault = xml_fault(document); !fault.empty()) {
        error = source + ": not a valid URDF robot: " + fault;
        return nullptr;
    }
    urdf::ModelInterfaceSharedPtr model;
    {
        ParserMessages messages;
        model = urdf::parseURDF(text);
        if (!model) {
            error = source + ": not a valid URDF robot: " +
                    (messages.errors().empty() ? "the parser gave no reason" : messages.errors());
            return nullptr;
        }
    }
    UrdfChains chains;
    std::string reason;
    if (!select_chains(*model, link_order(document), tips, chains, reason)) {
        error = source + ": " + reason;
        return nullptr;
    }
    std::unique_ptr<UrdfRobot> robot = build_urdf_robot(*model, chains);
    robot->name = model->getName();
    robot->visuals = read_urdf_visuals(
        *model, *robot, std::filesystem::path(source).parent_path().string(), package_paths);
    return robot;
}

}  // namespace Linkra
