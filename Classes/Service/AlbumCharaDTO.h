#pragma once

#include "DataModel/DAO/CharaDTO.h"
#include "DataModel/DAO/Player/PlayerCharaDTO.h"
#include "DataModel/DAO/VoiceSampleEntity.h"

#include <deque>
#include <string>

// One album member: the character, its progress and what the album has unlocked for it.
struct AlbumCharaDTO {
    CharaDTO chara;
    PlayerCharaDTO playerChara;
    std::deque<std::string> realImages;         // unlocked portraits (image_real)
    std::deque<VoiceSampleEntity> voiceSamples; // samples that may be played
    std::deque<std::string> stillImages;        // unlocked stills (image_still)
};
