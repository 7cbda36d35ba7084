#pragma once
// The application object: the program's title and help file, and its error box for
// exceptions raised by the layer.
#include <exception>
#include <string>

namespace vcl {

class TApplication {
public:
    const std::string& Title() const { return m_title; }
    void SetTitle(std::string title) { m_title = std::move(title); }
    const std::string& HelpFile() const { return m_helpFile; }
    void SetHelpFile(std::string helpFile) { m_helpFile = std::move(helpFile); }

    // The standard error box: the exception's text under the application title, OK only.
    void ShowException(const std::exception& error) const;

private:
    std::string m_title;
    std::string m_helpFile;
};

TApplication& Application();

} // namespace vcl
