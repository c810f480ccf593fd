/*
 * Wraps one generator run's head and body code in a fixed XHTML 1.0 Transitional page with a utf-8
 * meta line and a placeholder title; the head block goes inside head after an empty line, the body
 * block inside body between two empty lines.
 */
#include "generate/PageAssembly.h"

#include "generate/CodeLines.h"

namespace generate {

std::string assemblePage(std::string_view head, std::string_view body)
{
    CodeLines page(head.size() + body.size() + 400);
    page.add("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
             "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">");
    page.add("<html xmlns=\"http://www.w3.org/1999/xhtml\">");
    page.add("<head>");
    page.add("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />");
    page.add("<title>Untitled Document</title>");
    page.addEmpty();
    page.addBlock(head);
    page.add("</head>");
    page.add("<body>");
    page.addEmpty();
    page.addBlock(body);
    page.addEmpty();
    page.add("</body>");
    page.add("</html>");
    return std::move(page).text();
}

} // namespace generate
