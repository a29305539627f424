// Music and sound effects ("Audio" table), keyed by "ID", an EAudioId.
#pragma once

#include <string>

#include "MXData/MXStaticData.h"

class MXAudio : public engine::Ref {
public:
    enum PlayType { PLAY_MUSIC = 0, PLAY_EFFECT = 1 };  // other values are never played

    static MXAudio* Create(int id);

    int id() const { return id_; }
    const std::string& name() const { return name_; }
    // File name without folder and extension.
    const std::string& file() const { return file_; }
    int play_type() const { return play_type_; }
    // "Loop" 0: the effect repeats; any other value plays it once.
    bool loop() const { return loop_; }
    // "sound/android/<file>.ogg"
    std::string GetFullFilePath() const;

private:
    friend class MXAudioTbl;
    explicit MXAudio(int id) : id_(id) {}

    int id_;
    std::string name_;
    std::string file_;
    int play_type_ = -1;
    bool loop_ = false;
};

class MXAudioTbl : public MXRecordTable<MXAudio> {
public:
    static MXAudioTbl& SharedAudioTbl();

    bool Load(const std::string& path);
    const Map& audios() const { return records_; }
    MXAudio* audio(int id) const { return Find(id); }

private:
    MXAudioTbl() = default;
};
