#pragma once

class Cast;
struct CastMember;

// Told by the cast manager about members added with observers requested. Nothing in the game
// registers one; tools that watch casts (an editor) would.
class CastObserver {
public:
    virtual ~CastObserver() = default;
    virtual void OnMemberAdded(Cast* cast, CastMember* member, bool dynamic) = 0;
};
