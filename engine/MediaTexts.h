/*
 * Pairs a table of English message templates with the small formatter that fills them. Each
 * template is marked for translation under the "MediaModule" context, while the compiled constant
 * stays the plain English text. FormatText turns each argument into text with Piece, then Fill
 * puts the pieces in place of the numbered placeholders. A finished message can be an argument of
 * another, which is how a reason gets into a longer sentence. A new template needs its constant
 * and an entry in kAll, and the order of its placeholders is a contract with the callers.
 */
#pragma once

// Every message the media module words for a person, as a template with %1..%9
// for its arguments. The module (no Qt) fills them in English with FormatText;
// the Qt side recognises a finished message by its template and words it again
// in the user's language (engine/MediaTranslation.h). Plain C++: no Qt, no FFmpeg.
//
// An argument that ends a template after ": " is a reason, itself possibly a
// message of this list; every other argument (a file name, a number, a codec)
// is shown as it is.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#ifndef QT_TRANSLATE_NOOP
// Without Qt the macro drops the context and leaves the literal. The words still stand in the
// source for Qt's translation tools to collect, so the text must remain a literal inside the
// macro.
#define QT_TRANSLATE_NOOP(scope, text) text
#endif

namespace qm::mediatext {

// clang-format off

// Reading and probing a file
inline constexpr const char kCannotReadFile[] = QT_TRANSLATE_NOOP("MediaModule", "Cannot read %1: %2");
// Starts in lower case because it works as a reason: put into kCannotReadFile for a.mp4 it gives
// "Cannot read a.mp4: the file holds no streams".
inline constexpr const char kHoldsNoStreams[] = QT_TRANSLATE_NOOP("MediaModule", "the file holds no streams");
inline constexpr const char kHoldsNoReadableStream[] = QT_TRANSLATE_NOOP("MediaModule", "the file holds no audio or video stream the engine can read");
// Starts with a capital and names no file: a message that stands by itself, not a reason.
inline constexpr const char kNoFileName[] = QT_TRANSLATE_NOOP("MediaModule", "No file name was given");
// "it" refers to the file named before the colon, so this reads properly only behind a message
// that names one.
inline constexpr const char kIsFolderNotMedia[] = QT_TRANSLATE_NOOP("MediaModule", "it is a folder, not a media file");
inline constexpr const char kNotRegularFile[] = QT_TRANSLATE_NOOP("MediaModule", "it is not a regular file");
inline constexpr const char kFileEmpty[] = QT_TRANSLATE_NOOP("MediaModule", "the file is empty");
// Lower-case twin of kUnknownInputFormat, for use after a colon. Translations are looked up by the
// exact source text, so each spelling needs an entry of its own.
inline constexpr const char kUnknownInputFormatLower[] = QT_TRANSLATE_NOOP("MediaModule", "unknown input format \"%1\"");
inline constexpr const char kReadingTookTooLong[] = QT_TRANSLATE_NOOP("MediaModule", "reading the file took too long");
inline constexpr const char kIsTextFile[] = QT_TRANSLATE_NOOP("MediaModule", "it is a text file, not a media file");
// A placeholder is a single digit, so the "x" after %1 is plain text: 20000 and 10000 give
// "(20000x10000)".
inline constexpr const char kPictureTooLarge[] = QT_TRANSLATE_NOOP("MediaModule", "the picture is too large (%1x%2)");

// Tasks and their outputs
inline constexpr const char kCannotWrite[] = QT_TRANSLATE_NOOP("MediaModule", "Cannot write \"%1\": %2");
// Arguments are the task number, the output, then the file it equals. With 2, b.mp4 and a.mp4:
// Task 2: "b.mp4" is the same conversion as "a.mp4".
inline constexpr const char kSameConversionLinked[] = QT_TRANSLATE_NOOP("MediaModule", "Task %1: \"%2\" is the same conversion as \"%3\"; linked, not converted again");
// A sentence of its own beside kSameConversionLinked: a word such as "copied" passed as an
// argument would be shown as it is and stay English.
inline constexpr const char kSameConversionCopied[] = QT_TRANSLATE_NOOP("MediaModule", "Task %1: \"%2\" is the same conversion as \"%3\"; copied, not converted again");
// Names the folder itself, unlike kIsFolderNotMedia, which relies on a message around it.
inline constexpr const char kIsFolder[] = QT_TRANSLATE_NOOP("MediaModule", "\"%1\" is a folder");
inline constexpr const char kCannotAddWhileConverting[] = QT_TRANSLATE_NOOP("MediaModule", "Cannot add a task while converting");
// The limit is an argument, so changing it needs no new template and no new translation.
inline constexpr const char kTooManyInputs[] = QT_TRANSLATE_NOOP("MediaModule", "A task can read at most %1 input files");
inline constexpr const char kInputIsOutputOfTask[] = QT_TRANSLATE_NOOP("MediaModule", "\"%1\" is an output of the same task");
inline constexpr const char kAlreadyRunning[] = QT_TRANSLATE_NOOP("MediaModule", "A conversion is already running");
inline constexpr const char kNoTaskToConvert[] = QT_TRANSLATE_NOOP("MediaModule", "No task to convert");
inline constexpr const char kTaskHasNoOutput[] = QT_TRANSLATE_NOOP("MediaModule", "Task %1 has no output file");
// Covers a source of any task in the run; kOutputIsInputOfTask is the narrower case of one task
// reading and replacing the same file.
inline constexpr const char kOutputIsSourceOfRun[] = QT_TRANSLATE_NOOP("MediaModule", "The output file \"%1\" is a source of this run and would be replaced; convert without overwriting or into another folder");
inline constexpr const char kCannotChangeWhileConverting[] = QT_TRANSLATE_NOOP("MediaModule", "Cannot change tasks while converting");
inline constexpr const char kNoSuchTask[] = QT_TRANSLATE_NOOP("MediaModule", "No task %1");
// The text after the colon is fixed and %2 is quoted inside it, so %2 is a file name here and not
// a reason.
inline constexpr const char kTaskConvertingInto[] = QT_TRANSLATE_NOOP("MediaModule", "Task %1: converting into \"%2\"");
inline constexpr const char kNoOutputFileName[] = QT_TRANSLATE_NOOP("MediaModule", "No output file name");
// Takes no number, unlike kTaskHasNoOutput, which names the task it is about.
inline constexpr const char kTaskHasNoInput[] = QT_TRANSLATE_NOOP("MediaModule", "The task has no input file");
// Besides the refusal it tells the user what happens without overwriting: the output takes the
// next free name.
inline constexpr const char kOutputIsInputOfTask[] = QT_TRANSLATE_NOOP("MediaModule", "The output file \"%1\" is an input of the same task and would be replaced by it; convert without overwriting (the output then takes the next free name) or into another folder");
inline constexpr const char kNoContainerForExtension[] = QT_TRANSLATE_NOOP("MediaModule", "No container is known for the extension \"%1\"");
// The part after the colon belongs to the template itself, so it is translated with the whole
// sentence and not as a reason.
inline constexpr const char kOutputWouldHoldNoStream[] = QT_TRANSLATE_NOOP("MediaModule", "Nothing to convert: the output would hold no stream");

// Encoders, containers and their settings
inline constexpr const char kUnknownVideoEncoder[] = QT_TRANSLATE_NOOP("MediaModule", "Unknown video encoder \"%1\"");
inline constexpr const char kUnknownAudioEncoder[] = QT_TRANSLATE_NOOP("MediaModule", "Unknown audio encoder \"%1\"");
// Container first, codec second: "ogg" and "h264" give "The ogg container cannot hold h264 video".
inline constexpr const char kContainerCannotHoldVideo[] = QT_TRANSLATE_NOOP("MediaModule", "The %1 container cannot hold %2 video");
// "video" and "sound" are part of the two templates and not an argument, so each language can
// shape the whole sentence.
inline constexpr const char kContainerCannotHoldSound[] = QT_TRANSLATE_NOOP("MediaModule", "The %1 container cannot hold %2 sound");
// -NAME VALUE is shown literally as the expected form; %1 is the sole placeholder.
inline constexpr const char kFurtherOptionExpected[] = QT_TRANSLATE_NOOP("MediaModule", "Invalid further option \"%1\": expected -NAME VALUE");
inline constexpr const char kFurtherOptionNoValue[] = QT_TRANSLATE_NOOP("MediaModule", "Further option \"%1\" has no value");
inline constexpr const char kFurtherOptionStream[] = QT_TRANSLATE_NOOP("MediaModule", "Invalid stream in further option \"%1\": use :v or :a");
// This whole text is also the beginning of kFurtherOptionExpected. The two differ in what follows
// the closing quote, so a finished message must be compared to its end, not by its start.
inline constexpr const char kFurtherOptionInvalid[] = QT_TRANSLATE_NOOP("MediaModule", "Invalid further option \"%1\"");
// The dash stands in the template, so the argument is the bare name: "r" gives "Further option -r
// needs video and a positive number".
inline constexpr const char kFurtherOptionNeedsVideo[] = QT_TRANSLATE_NOOP("MediaModule", "Further option -%1 needs video and a positive number");
inline constexpr const char kFurtherOptionUnknown[] = QT_TRANSLATE_NOOP("MediaModule", "Unknown further option \"-%1\"");
// The value comes before the option name, and the reason last. Swapped arguments would still
// compile and give a wrong sentence.
inline constexpr const char kFurtherOptionBadValue[] = QT_TRANSLATE_NOOP("MediaModule", "Invalid value \"%1\" for further option \"-%2\": %3");
inline constexpr const char kFurtherOptionFailed[] = QT_TRANSLATE_NOOP("MediaModule", "Further option -%1: %2");
// The number sits where a reason would. Digits alone are no template of this list, so there is
// nothing in them to word again.
inline constexpr const char kInvalidChannels[] = QT_TRANSLATE_NOOP("MediaModule", "Invalid number of sound channels: %1");
inline constexpr const char kInvalidSampleRate[] = QT_TRANSLATE_NOOP("MediaModule", "Invalid sample rate: %1");
// Encoder first, then the rate; kInvalidSampleRate is for a rate rejected without naming an
// encoder.
inline constexpr const char kEncoderSampleRate[] = QT_TRANSLATE_NOOP("MediaModule", "The %1 encoder cannot use the sample rate %2");
inline constexpr const char kInvalidBitRate[] = QT_TRANSLATE_NOOP("MediaModule", "Invalid bit rate");
inline constexpr const char kInvalidFrameRate[] = QT_TRANSLATE_NOOP("MediaModule", "Invalid frame rate \"%1\"");
inline constexpr const char kInvalidFrameSize[] = QT_TRANSLATE_NOOP("MediaModule", "Invalid frame size \"%1\"");
inline constexpr const char kInvalidDisplayAspect[] = QT_TRANSLATE_NOOP("MediaModule", "Invalid display aspect \"%1\"");
inline constexpr const char kInvalidVideoTag[] = QT_TRANSLATE_NOOP("MediaModule", "Invalid video tag \"%1\": four characters are needed");
// Three arguments in the order tag, codec, container.
inline constexpr const char kVideoTagUnusable[] = QT_TRANSLATE_NOOP("MediaModule", "The video tag \"%1\" cannot be used for %2 in the %3 container");
inline constexpr const char kUnknownVideoPreset[] = QT_TRANSLATE_NOOP("MediaModule", "Unknown video preset \"%1\"");
inline constexpr const char kInvalidRateMode[] = QT_TRANSLATE_NOOP("MediaModule", "Invalid video rate mode %1");
inline constexpr const char kNoQualityMode[] = QT_TRANSLATE_NOOP("MediaModule", "The %1 encoder has no constant quality mode");
// Value, encoder, then the lowest and highest value allowed: 70, "libx264", 0 and 51 give "Invalid
// video quality 70 for libx264 (0 to 51)".
inline constexpr const char kInvalidQuality[] = QT_TRANSLATE_NOOP("MediaModule", "Invalid video quality %1 for %2 (%3 to %4)");
inline constexpr const char kTwoPassNeedsBitRate[] = QT_TRANSLATE_NOOP("MediaModule", "Two-pass encoding needs a video bit rate");
inline constexpr const char kNoTwoPasses[] = QT_TRANSLATE_NOOP("MediaModule", "The %1 encoder cannot encode in two passes");
// The folder is the quoted argument; the reason ends the template and may be a message of this
// list.
inline constexpr const char kNoStatisticsFolder[] = QT_TRANSLATE_NOOP("MediaModule", "Cannot create a folder for the two-pass statistics in \"%1\": %2");
inline constexpr const char kNoFirstPassStatistics[] = QT_TRANSLATE_NOOP("MediaModule", "The %1 encoder gave no first-pass statistics");

// What an output leaves out of its first input
inline constexpr const char kSoundTracksOneCarried[] = QT_TRANSLATE_NOOP("MediaModule", "%1 of %2 sound tracks (the %3 container carries one)");
// A fragment and not a sentence, like the others of this group: it names what is left out, with
// the cause in brackets. Merging a first input with 3 sound tracks leaves out 2, worded as "2 of 3
// sound tracks".
inline constexpr const char kSoundTracksMerge[] = QT_TRANSLATE_NOOP("MediaModule", "%1 of %2 sound tracks (a merge takes one sound track from each part)");
inline constexpr const char kSoundTracksChosen[] = QT_TRANSLATE_NOOP("MediaModule", "%1 of %2 sound tracks (one sound track was chosen)");
// Holds its count as a literal 1 and so takes no argument; the plural form below takes the count
// as %1. FormatText inserts text and knows no plural rules, so the caller picks the template.
inline constexpr const char kSubtitleSoundFormat[] = QT_TRANSLATE_NOOP("MediaModule", "1 subtitle track (a sound format shows none)");
inline constexpr const char kSubtitlesSoundFormat[] = QT_TRANSLATE_NOOP("MediaModule", "%1 subtitle tracks (a sound format shows none)");
inline constexpr const char kSubtitleMerge[] = QT_TRANSLATE_NOOP("MediaModule", "1 subtitle track (a merge keeps none)");
inline constexpr const char kSubtitlesMerge[] = QT_TRANSLATE_NOOP("MediaModule", "%1 subtitle tracks (a merge keeps none)");
// In the singular the container is %1, in the plural it is %2, after the count. Passing a count
// here would print it in place of the container's name.
inline constexpr const char kSubtitleNoBitmaps[] = QT_TRANSLATE_NOOP("MediaModule", "1 subtitle track (the %1 container carries no bitmap subtitles)");
inline constexpr const char kSubtitlesNoBitmaps[] = QT_TRANSLATE_NOOP("MediaModule", "%1 subtitle tracks (the %2 container carries no bitmap subtitles)");
inline constexpr const char kSubtitleNone[] = QT_TRANSLATE_NOOP("MediaModule", "1 subtitle track (the %1 container carries none)");
// With 3 and "mp3" this gives "3 subtitle tracks (the mp3 container carries none)".
inline constexpr const char kSubtitlesNone[] = QT_TRANSLATE_NOOP("MediaModule", "%1 subtitle tracks (the %2 container carries none)");
inline constexpr const char kChapterNone[] = QT_TRANSLATE_NOOP("MediaModule", "1 chapter (the %1 container carries none)");
// The argument positions shift as with the subtitles: kChapterNone takes the container alone, this
// one the count and then the container.
inline constexpr const char kChaptersNone[] = QT_TRANSLATE_NOOP("MediaModule", "%1 chapters (the %2 container carries none)");

// Running a conversion
inline constexpr const char kNoDecoderFor[] = QT_TRANSLATE_NOOP("MediaModule", "No decoder for %1");
inline constexpr const char kOutOfMemory[] = QT_TRANSLATE_NOOP("MediaModule", "Out of memory");
// The form with a reason. Without one, kOutOfMemory is the template to use, since an empty
// argument would leave the colon hanging.
inline constexpr const char kOutOfMemoryBecause[] = QT_TRANSLATE_NOOP("MediaModule", "Out of memory: %1");
inline constexpr const char kCannotOpenDecoder[] = QT_TRANSLATE_NOOP("MediaModule", "Cannot open the %1 decoder: %2");
inline constexpr const char kUnknownInputFormat[] = QT_TRANSLATE_NOOP("MediaModule", "Unknown input format \"%1\"");
inline constexpr const char kCannotOpen[] = QT_TRANSLATE_NOOP("MediaModule", "Cannot open \"%1\": %2");
inline constexpr const char kCannotReadStreams[] = QT_TRANSLATE_NOOP("MediaModule", "Cannot read the streams of \"%1\": %2");
inline constexpr const char kSoundConversionFailed[] = QT_TRANSLATE_NOOP("MediaModule", "Sound conversion failed: %1");
// Little fixed text to recognise it by: the quotes and the colon are all that surrounds the two
// arguments.
inline constexpr const char kInputFailed[] = QT_TRANSLATE_NOOP("MediaModule", "\"%1\": %2");
inline constexpr const char kCannotSeek[] = QT_TRANSLATE_NOOP("MediaModule", "Cannot seek in \"%1\": %2");
// The picture size comes before the reason: "libx264", 1921, 1080 and a reason give "Cannot open
// the libx264 encoder (1921x1080): " and then the reason.
inline constexpr const char kCannotOpenVideoEncoder[] = QT_TRANSLATE_NOOP("MediaModule", "Cannot open the %1 encoder (%2x%3): %4");
inline constexpr const char kVideoStreamFailed[] = QT_TRANSLATE_NOOP("MediaModule", "Video stream: %1");
// Wraps another message. kOutOfMemoryLower inside kCannotOpenEncoder for "aac" inside this one
// gives "Audio stream: Cannot open the aac encoder: out of memory".
inline constexpr const char kAudioStreamFailed[] = QT_TRANSLATE_NOOP("MediaModule", "Audio stream: %1");
inline constexpr const char kSubtitleStreamFailed[] = QT_TRANSLATE_NOOP("MediaModule", "Subtitle stream: %1");
inline constexpr const char kEncoderChannels[] = QT_TRANSLATE_NOOP("MediaModule", "The %1 encoder cannot write %2 channels");
inline constexpr const char kCannotOpenEncoder[] = QT_TRANSLATE_NOOP("MediaModule", "Cannot open the %1 encoder: %2");
// The track number comes first, then the file. The second half of the sentence makes it a notice:
// the conversion goes on without that track.
inline constexpr const char kSubtitleLeftOut[] = QT_TRANSLATE_NOOP("MediaModule", "Subtitle track %1 of \"%2\" cannot be converted; it is left out");
inline constexpr const char kUnknownPictureSize[] = QT_TRANSLATE_NOOP("MediaModule", "\"%1\" has a picture of unknown size");
inline constexpr const char kContainerWritesOwnFiles[] = QT_TRANSLATE_NOOP("MediaModule", "The %1 container writes files of its own; it cannot be used here");
inline constexpr const char kCannotCreateOutput[] = QT_TRANSLATE_NOOP("MediaModule", "Cannot create the output: %1");
// Shares its opening words with kOutputWouldHoldNoStream; the texts part after the colon.
inline constexpr const char kNoStreamOutputCanTake[] = QT_TRANSLATE_NOOP("MediaModule", "Nothing to convert: the inputs hold no stream the output can take");
inline constexpr const char kCannotWriteHeader[] = QT_TRANSLATE_NOOP("MediaModule", "Cannot write the header of \"%1\": %2");
inline constexpr const char kEncodingFailed[] = QT_TRANSLATE_NOOP("MediaModule", "Encoding with %1 failed: %2");
// The word "to" tells it apart from kCannotWrite, which is otherwise the same text.
inline constexpr const char kCannotWriteTo[] = QT_TRANSLATE_NOOP("MediaModule", "Cannot write to \"%1\": %2");
inline constexpr const char kEncodersNotRunning[] = QT_TRANSLATE_NOOP("MediaModule", "The encoders are not running");
inline constexpr const char kFilteringFailed[] = QT_TRANSLATE_NOOP("MediaModule", "Filtering failed: %1");
inline constexpr const char kSoundBufferError[] = QT_TRANSLATE_NOOP("MediaModule", "Sound buffer error");
inline constexpr const char kCannotDecode[] = QT_TRANSLATE_NOOP("MediaModule", "Cannot decode \"%1\": %2");
// A message made from this also fits kCannotReadFile, with the quotes taken as part of %1. Whoever
// recognises messages has to reckon with both.
inline constexpr const char kCannotReadQuoted[] = QT_TRANSLATE_NOOP("MediaModule", "Cannot read \"%1\": %2");
// File, track asked for, then how many there are: "a.mkv", 4 and 2 give "no subtitle track 4 to
// burn in (it has 2)" after the name.
inline constexpr const char kNoSubtitleToBurn[] = QT_TRANSLATE_NOOP("MediaModule", "\"%1\" has no subtitle track %2 to burn in (it has %3)");
inline constexpr const char kBurningFailed[] = QT_TRANSLATE_NOOP("MediaModule", "Burning the subtitles in failed: %1");
inline constexpr const char kGaveNoPictureBecause[] = QT_TRANSLATE_NOOP("MediaModule", "\"%1\" gave no picture: %2");
// Its finished text also fits kGaveNoPictureBecause with "nothing was decoded" as the reason.
// Those words alone are no template here, so as a reason they would stay English.
inline constexpr const char kGaveNoPicture[] = QT_TRANSLATE_NOOP("MediaModule", "\"%1\" gave no picture: nothing was decoded");
inline constexpr const char kGaveNoSound[] = QT_TRANSLATE_NOOP("MediaModule", "\"%1\" gave no sound: nothing was decoded");
// File, end reached, expected length, then the missing seconds, whose unit is in the template.
// FormatText takes texts and whole numbers, so a time or a fraction has to be put into words by
// the caller first.
inline constexpr const char kEndsEarly[] = QT_TRANSLATE_NOOP("MediaModule", "\"%1\" ends at %2 of its %3 (%4 s missing): the file is damaged or incomplete");
inline constexpr const char kCannotMakeBlack[] = QT_TRANSLATE_NOOP("MediaModule", "Cannot make a black picture: %1");
inline constexpr const char kCannotFinish[] = QT_TRANSLATE_NOOP("MediaModule", "Cannot finish \"%1\": %2");
// Same argument order as kNoSubtitleToBurn: file, track asked for, number of tracks present.
inline constexpr const char kNoSoundTrack[] = QT_TRANSLATE_NOOP("MediaModule", "\"%1\" has no sound track %2 (it has %3)");
inline constexpr const char kNeitherPicturesNorSound[] = QT_TRANSLATE_NOOP("MediaModule", "\"%1\" holds neither pictures nor sound");

// Temporary and final output files
inline constexpr const char kCannotCreate[] = QT_TRANSLATE_NOOP("MediaModule", "Cannot create \"%1\": %2");
// This text and the next also fit kCannotCreate, their fixed endings standing where its %2 would
// be.
inline constexpr const char kNoRandomNumbers[] = QT_TRANSLATE_NOOP("MediaModule", "Cannot create \"%1\": no random numbers for a private file name");
inline constexpr const char kNoFreeTemporaryName[] = QT_TRANSLATE_NOOP("MediaModule", "Cannot create \"%1\": no free temporary name");
// This and the three that follow are short reasons without arguments, worded to come after a
// colon.
inline constexpr const char kNotPlainFile[] = QT_TRANSLATE_NOOP("MediaModule", "not a plain file");
inline constexpr const char kStopped[] = QT_TRANSLATE_NOOP("MediaModule", "stopped");
inline constexpr const char kOutputNotComplete[] = QT_TRANSLATE_NOOP("MediaModule", "the output is not complete");
inline constexpr const char kNoFreeName[] = QT_TRANSLATE_NOOP("MediaModule", "no free name beside it");
// The wanted name first, the name really used second; swapped, the user would look for a file that
// is not there.
inline constexpr const char kNameTooLong[] = QT_TRANSLATE_NOOP("MediaModule", "\"%1\" is longer than its folder allows; the output is \"%2\"");

// Filter chains
inline constexpr const char kSingleChainOnly[] = QT_TRANSLATE_NOOP("MediaModule", "only a single chain of filters is accepted, without labels");
inline constexpr const char kQuoteNotClosed[] = QT_TRANSLATE_NOOP("MediaModule", "a quote is not closed");
// Put into kInvalidFilterChain for the chain "scale,,hue", with entry 2, it reads: Invalid filter
// chain "scale,,hue": entry 2 is empty.
inline constexpr const char kEntryEmpty[] = QT_TRANSLATE_NOOP("MediaModule", "entry %1 is empty");
// The reason ends the template; kFilterLibraryIncomplete instead names the library in the middle
// of the sentence.
inline constexpr const char kFilterLibraryNotLoaded[] = QT_TRANSLATE_NOOP("MediaModule", "the filter library cannot be loaded: %1");
inline constexpr const char kFilterLibraryIncomplete[] = QT_TRANSLATE_NOOP("MediaModule", "the filter library %1 lacks a function the engine uses");
inline constexpr const char kFiltersCannotBeSetUp[] = QT_TRANSLATE_NOOP("MediaModule", "the filters \"%1\" cannot be set up: %2");
// Begins with its argument, and the colon is followed by fixed text, so %1 is a plain name and not
// a reason.
inline constexpr const char kFilterCannotBeCreated[] = QT_TRANSLATE_NOOP("MediaModule", "%1: cannot be created");
inline constexpr const char kNativeFiltersFormat[] = QT_TRANSLATE_NOOP("MediaModule", "the native filters cannot work on %1 pictures");
// For a caller that has no format name to give: it takes no argument, where kNativeFiltersFormat
// needs one.
inline constexpr const char kNativeFiltersThisFormat[] = QT_TRANSLATE_NOOP("MediaModule", "the native filters cannot work on this format pictures");
inline constexpr const char kPicturesCannotBeAdjusted[] = QT_TRANSLATE_NOOP("MediaModule", "pictures of format %1 cannot be adjusted");
inline constexpr const char kInvalidFilterChain[] = QT_TRANSLATE_NOOP("MediaModule", "Invalid filter chain \"%1\": %2");
inline constexpr const char kNoValidInputPictures[] = QT_TRANSLATE_NOOP("MediaModule", "the input pictures have no valid size or format");
inline constexpr const char kNoValidTimeBase[] = QT_TRANSLATE_NOOP("MediaModule", "the input has no valid time base");
inline constexpr const char kOutputFormatInvalid[] = QT_TRANSLATE_NOOP("MediaModule", "the output format is not valid");
// Spelled in lower case to serve as a reason; kOutOfMemory is the same message standing alone.
inline constexpr const char kOutOfMemoryLower[] = QT_TRANSLATE_NOOP("MediaModule", "out of memory");
inline constexpr const char kNoFilterNamed[] = QT_TRANSLATE_NOOP("MediaModule", "there is no filter named \"%1\"");
inline constexpr const char kNoCommonPixelFormat[] = QT_TRANSLATE_NOOP("MediaModule", "the native filters have no pixel format in common");
inline constexpr const char kSubtitlesCannotBeLaid[] = QT_TRANSLATE_NOOP("MediaModule", "the subtitles cannot be laid over the picture: %1");

// Players and sound output
inline constexpr const char kPlayerSeekFailed[] = QT_TRANSLATE_NOOP("MediaModule", "Player: seek to %1 us failed: %2");
inline constexpr const char kPlayerReadingStopped[] = QT_TRANSLATE_NOOP("MediaModule", "Player: reading stopped: %1");
inline constexpr const char kPlayerFiltersCannotRun[] = QT_TRANSLATE_NOOP("MediaModule", "Player: the picture filters cannot run: %1");
inline constexpr const char kPlayerDamagedPicture[] = QT_TRANSLATE_NOOP("MediaModule", "Player: a damaged picture was skipped: %1");
// %1 does not end the template, so by the rule at the top it is shown as it is. In
// kPlayerPicturesOnly the same kind of text comes last and counts as a reason.
inline constexpr const char kPlayerPicturesOnlyBecause[] = QT_TRANSLATE_NOOP("MediaModule", "Player: %1; pictures only");
inline constexpr const char kPlayerDamagedSound[] = QT_TRANSLATE_NOOP("MediaModule", "Player: damaged sound was skipped: %1");
inline constexpr const char kPlayerSoundNotConverted[] = QT_TRANSLATE_NOOP("MediaModule", "Player: the sound cannot be converted for the device");
// Playback goes on without pictures; the reason says why they are missing.
inline constexpr const char kPlayerSoundOnly[] = QT_TRANSLATE_NOOP("MediaModule", "Player: playing sound only: %1");
inline constexpr const char kPlayerPicturesOnly[] = QT_TRANSLATE_NOOP("MediaModule", "Player: playing pictures only: %1");
inline constexpr const char kNoPlayableStream[] = QT_TRANSLATE_NOOP("MediaModule", "\"%1\" has no video or audio stream that can be played");
inline constexpr const char kCannotDecodeVideo[] = QT_TRANSLATE_NOOP("MediaModule", "Cannot decode the video of \"%1\": %2");
inline constexpr const char kCannotDecodeSound[] = QT_TRANSLATE_NOOP("MediaModule", "Cannot decode the sound of \"%1\": %2");
inline constexpr const char kVideoWithoutSize[] = QT_TRANSLATE_NOOP("MediaModule", "\"%1\" has a video stream without a picture size");
// Lower-case twin of kNoDecoderFor, to be placed after a colon, for instance as the reason in
// kCannotDecodeVideo.
inline constexpr const char kNoDecoderForLower[] = QT_TRANSLATE_NOOP("MediaModule", "no decoder for %1");
inline constexpr const char kSdlLacks[] = QT_TRANSLATE_NOOP("MediaModule", "The SDL library lacks %1");
inline constexpr const char kNoSdlLoaded[] = QT_TRANSLATE_NOOP("MediaModule", "No SDL library is loaded");
// Its reason can be kNoSdlLoaded, which gives "No sound output: No SDL library is loaded".
inline constexpr const char kNoSoundOutput[] = QT_TRANSLATE_NOOP("MediaModule", "No sound output: %1");

// clang-format on

// Every template above, for the Qt side to recognise finished messages by.
inline constexpr const char* kAll[] = {
    kCannotReadFile, kHoldsNoStreams, kHoldsNoReadableStream, kNoFileName, kIsFolderNotMedia, kNotRegularFile,
    kFileEmpty, kUnknownInputFormatLower, kReadingTookTooLong, kIsTextFile, kPictureTooLarge,
    kCannotWrite, kSameConversionLinked, kSameConversionCopied, kIsFolder, kCannotAddWhileConverting,
    kTooManyInputs, kInputIsOutputOfTask, kAlreadyRunning, kNoTaskToConvert, kTaskHasNoOutput,
    kOutputIsSourceOfRun, kCannotChangeWhileConverting, kNoSuchTask, kTaskConvertingInto, kNoOutputFileName,
    kTaskHasNoInput, kOutputIsInputOfTask, kNoContainerForExtension, kOutputWouldHoldNoStream,
    kUnknownVideoEncoder, kUnknownAudioEncoder, kContainerCannotHoldVideo, kContainerCannotHoldSound,
    kFurtherOptionExpected, kFurtherOptionNoValue, kFurtherOptionStream, kFurtherOptionInvalid,
    kFurtherOptionNeedsVideo, kFurtherOptionUnknown, kFurtherOptionBadValue, kFurtherOptionFailed,
    kInvalidChannels, kInvalidSampleRate, kEncoderSampleRate, kInvalidBitRate, kInvalidFrameRate,
    kInvalidFrameSize, kInvalidDisplayAspect, kInvalidVideoTag, kVideoTagUnusable, kUnknownVideoPreset,
    kInvalidRateMode, kNoQualityMode, kInvalidQuality, kTwoPassNeedsBitRate, kNoTwoPasses, kNoStatisticsFolder,
    kNoFirstPassStatistics,
    kSoundTracksOneCarried, kSoundTracksMerge, kSoundTracksChosen, kSubtitleSoundFormat, kSubtitlesSoundFormat,
    kSubtitleMerge, kSubtitlesMerge, kSubtitleNoBitmaps, kSubtitlesNoBitmaps, kSubtitleNone, kSubtitlesNone,
    kChapterNone, kChaptersNone,
    kNoDecoderFor, kOutOfMemory, kOutOfMemoryBecause, kCannotOpenDecoder, kUnknownInputFormat, kCannotOpen,
    kCannotReadStreams, kSoundConversionFailed, kInputFailed, kCannotSeek, kCannotOpenVideoEncoder,
    kVideoStreamFailed, kAudioStreamFailed, kSubtitleStreamFailed, kEncoderChannels, kCannotOpenEncoder,
    kSubtitleLeftOut, kUnknownPictureSize, kContainerWritesOwnFiles, kCannotCreateOutput, kNoStreamOutputCanTake,
    kCannotWriteHeader, kEncodingFailed, kCannotWriteTo, kEncodersNotRunning, kFilteringFailed, kSoundBufferError,
    kCannotDecode, kCannotReadQuoted, kNoSubtitleToBurn, kBurningFailed, kGaveNoPictureBecause, kGaveNoPicture,
    kGaveNoSound, kEndsEarly, kCannotMakeBlack, kCannotFinish, kNoSoundTrack, kNeitherPicturesNorSound,
    kCannotCreate, kNoRandomNumbers, kNoFreeTemporaryName, kNotPlainFile, kStopped, kOutputNotComplete,
    kNoFreeName, kNameTooLong,
    kSingleChainOnly, kQuoteNotClosed, kEntryEmpty, kFilterLibraryNotLoaded, kFilterLibraryIncomplete,
    kFiltersCannotBeSetUp, kFilterCannotBeCreated, kNativeFiltersFormat, kNativeFiltersThisFormat,
    kPicturesCannotBeAdjusted, kInvalidFilterChain, kNoValidInputPictures, kNoValidTimeBase, kOutputFormatInvalid,
    kOutOfMemoryLower, kNoFilterNamed, kNoCommonPixelFormat, kSubtitlesCannotBeLaid,
    kPlayerSeekFailed, kPlayerReadingStopped, kPlayerFiltersCannotRun, kPlayerDamagedPicture,
    kPlayerPicturesOnlyBecause, kPlayerDamagedSound, kPlayerSoundNotConverted, kPlayerSoundOnly,
    kPlayerPicturesOnly, kNoPlayableStream, kCannotDecodeVideo, kCannotDecodeSound, kVideoWithoutSize,
    kNoDecoderForLower, kSdlLacks, kNoSdlLoaded, kNoSoundOutput,
};

namespace detail {

// The Piece overloads decide what FormatText accepts; an argument that fits none of them does not
// compile.
inline std::string Piece(const std::string& s) { return s; }
// A view need not end in a zero character, so it is copied by its length.
inline std::string Piece(std::string_view s) { return std::string(s); }
// String literals and the templates above come here. Null becomes an empty text, since building a
// std::string from a null pointer is undefined.
inline std::string Piece(const char* s) { return s ? s : ""; }
// Limited to integral types, so a double is refused at compile time and not rounded. bool and char
// count as integral too: true becomes "1" and 'a' becomes "97" in ASCII, so a single character has
// to be passed as a string.
template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
std::string Piece(T n)
{
    return std::to_string(n);
}

// %1..%9 replaced in one pass: an argument's own "%1" stays as it is.
inline std::string Fill(std::string_view templ, const std::string* args, std::size_t count)
{
    std::string out;
    // Room for the template and some short arguments; longer ones make the string grow as usual.
    out.reserve(templ.size() + 32);
    for (std::size_t i = 0; i < templ.size(); ++i) {
        const char c = templ[i];
        // The bounds check comes before the next character is read, so a "%" at the very end is
        // safe to test and is copied. "%0" and "%%" are copied too. One digit is read, which makes
        // "%10" the first argument followed by "0".
        if (c == '%' && i + 1 < templ.size() && templ[i + 1] >= '1' && templ[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(templ[i + 1] - '1');
            // A placeholder without an argument stays visible: "%1 of %2" with the single argument
            // 3 gives "3 of %2".
            if (n < count) {
                out += args[n];
                // Steps over the digit; the loop's own ++i then moves past it. In "No task %1"
                // with 7, the "%" is at index 8, "7" is appended, i becomes 9 and the loop ends at
                // 10.
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace detail

// The template with its arguments (texts or whole numbers) in place of %1, %2, ...
template <typename... Args>
std::string FormatText(std::string_view templ, const Args&... args)
{
    // Each argument is copied to text before filling starts, so a template may use them in any
    // order or more than once. With no arguments the array is empty, the count is 0 and Fill
    // returns the template unchanged. Arguments beyond the placeholders are ignored.
    const std::array<std::string, sizeof...(Args)> pieces{detail::Piece(args)...};
    return detail::Fill(templ, pieces.data(), pieces.size());
}

} // namespace qm::mediatext
