// The program's characters are UTF-8 whatever locale the environment names.
// Where that locale's encoding is another (the "C" of a bare system or of a
// cleared environment, as a screensaver starts its hacks with), the
// character type alone becomes the same locale in UTF-8, or C.UTF-8 where
// there is none, and the other categories stay as they were: the messages'
// language, the numbers, the collation. Qt 6.8 makes the same switch as its
// application starts, and says so in four lines on stderr; made here first,
// there is nothing for it to say, and the programs this one starts (the
// picture decoder) inherit the same.
#pragma once

namespace platform {

// Before the application object exists: sets LC_CTYPE in the environment,
// and where LC_ALL is set, gives its value to each other category instead,
// as LC_ALL would hide LC_CTYPE. Changes nothing where the encoding is
// UTF-8 already, or where no UTF-8 locale is installed at all.
void settleUtf8Locale();

} // namespace platform
