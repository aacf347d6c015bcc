#include "platform/qt/utf8_locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace platform {

namespace {

// The categories besides the character type that LC_ALL stands for.
constexpr const char* kOtherCategories[] = {
    "LC_COLLATE", "LC_MESSAGES", "LC_MONETARY", "LC_NUMERIC", "LC_TIME", "LC_PAPER",
    "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION",
};

bool isUtf8(const char* encoding)
{
    return strcasecmp(encoding, "UTF-8") == 0 || strcasecmp(encoding, "utf8") == 0;
}

// The locale's name without its encoding and its variant: "de_DE" of
// "de_DE.ISO-8859-1" or of "de_DE@euro".
std::string withoutEncoding(const char* name)
{
    std::string base(name);
    base = base.substr(0, base.find_first_of(".@"));
    return base;
}

// The UTF-8 form of the character type's locale, or C.UTF-8; empty where
// the C library has neither.
std::string utf8Ctype()
{
    const char* now = std::setlocale(LC_CTYPE, nullptr);
    for (const std::string& name : {withoutEncoding(now ? now : "C") + ".UTF-8", std::string("C.UTF-8")}) {
        if (std::setlocale(LC_CTYPE, name.c_str()))
            return name;
    }
    return {};
}

} // namespace

void settleUtf8Locale()
{
    std::setlocale(LC_ALL, "");
    if (isUtf8(nl_langinfo(CODESET)))
        return;
    const std::string ctype = utf8Ctype();
    if (ctype.empty())
        return;
    if (const char* all = std::getenv("LC_ALL"); all && *all) {
        const std::string value(all);
        for (const char* category : kOtherCategories)
            setenv(category, value.c_str(), 1);
        unsetenv("LC_ALL");
    }
    setenv("LC_CTYPE", ctype.c_str(), 1);
    std::setlocale(LC_ALL, "");
}

} // namespace platform
