#include "kinematics/urdf/urdf_loader.h"

#include <fstream>
#include <sstream>

#include <console_bridge/console.h>
#include <tinyxml.h>
#include <urdf_parser/urdf_parser.h>

#include "kinematics/urdf/urdf_chains.h"
#include "kinematics/urdf/urdf_skeleton_builder.h"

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

// The links in the order the file lists them; the model keeps them by name.
std::vector<std::string> link_order(const std::string& text) {
    std::vector<std::string> names;
    TiXmlDocument document;
    document.Parse(text.c_str());
    const TiXmlElement* robot = document.FirstChildElement("robot");
    for (const TiXmlElement* link = robot ? robot->FirstChildElement("link") : nullptr; link;
         link = link->NextSiblingElement("link")) {
        const char* name = link->Attribute("name");
        names.emplace_back(name ? name : "");
    }
    return names;
}

}  // namespace

std::unique_ptr<UrdfRobot> load_urdf_file(const std::string& path,
                                          const std::vector<std::string>& tips,
                                          std::string& error) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file || text.str().empty()) {
        error = path + ": cannot be read";
        return nullptr;
    }
    return load_urdf_text(text.str(), path, tips, error);
}

std::unique_ptr<UrdfRobot> load_urdf_text(const std::string& text, const std::string& source,
                                          const std::vector<std::string>& tips,
                                          std::string& error) {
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
    if (!select_chains(*model, link_order(text), tips, chains, reason)) {
        error = source + ": " + reason;
        return nullptr;
    }
    std::unique_ptr<UrdfRobot> robot = build_urdf_robot(*model, chains);
    robot->name = model->getName();
    return robot;
}

}  // namespace Linkra
