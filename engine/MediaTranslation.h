#pragma once

#include <QString>

#include <string>

namespace qm {

// A message of the media module (engine/MediaTexts.h) in the user's language:
// recognised by its template, its arguments kept and a reason that is itself
// such a message worded in turn. Any other text (FFmpeg's own, the system's)
// comes back as it is; with no translation installed, every text does.
QString TranslateMediaText(const std::string& text);

} // namespace qm
