#pragma once

// The album's tabs.
enum AlbumType {
    kAlbumTypeMember = 0,
    kAlbumTypeItem = 1,
    kAlbumTypeLog = 2,
};
