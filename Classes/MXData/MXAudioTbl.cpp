/*
 * Builds the audio table: each JSON record becomes one MXAudio stored under its "ID", which
 * callers then look up by that id through the shared table.
 */
#include "MXData/MXAudioTbl.h"

#include "MXData/MXJsonRecord.h"

MXAudio* MXAudio::Create(int id) { return MXAutoreleased(new MXAudio(id)); }

std::string MXAudio::GetFullFilePath() const { return "sound/android/" + file_ + ".ogg"; }

MXAudioTbl& MXAudioTbl::SharedAudioTbl() {
    static MXAudioTbl table;
    return table;
}

bool MXAudioTbl::Load(const std::string& path) {
    return LoadRecords(path, [this](const MXJsonRecord& in) {
        MXAudio* audio = MXAudio::Create(in.Int("ID"));
        Store(audio->id(), audio);
        audio->name_ = in.String("Name");
        audio->file_ = in.String("File");
        // Without a "PlayType" the record gets -1, which is neither PLAY_MUSIC nor PLAY_EFFECT.
        audio->play_type_ = in.Int("PlayType", -1);
        audio->loop_ = in.Int("Loop") == 0;
    });
}
