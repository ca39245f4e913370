// A private PulseAudio daemon for the sound tests: a temporary runtime folder, no system or user
// configuration, and a pipe sink timed by the system clock whose output a thread of ours reads
// without pause. That gives a recording that keeps time: the tests hear whether sound arrives,
// when, and when it stops.
//
// The daemon is ours alone: it is ended by the destructor, and the kernel kills it if the test
// process dies first (a crash, a sanitizer's abort), so no test leaves a server behind.
//
// Usage: construct, check Pret() (Erreur() says why not), then play through the address put into
// PULSE_SERVER for this process and its children.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quarnel::test {

class Serveur_Pulse {
  public:
    using Horloge = std::chrono::steady_clock;
    static constexpr int Frequence = 44100; // frames per second of the sink, stereo 16-bit

    Serveur_Pulse() {
        namespace fs = std::filesystem;
        char modele[] = "/tmp/quarnel-pulse-XXXXXX";
        if (::mkdtemp(modele) == nullptr) {
            erreur_ = "mkdtemp failed";
            return;
        }
        dossier_ = modele;
        const std::string fifo = dossier_ + "/sortie";
        socket_ = dossier_ + "/native";
        if (::mkfifo(fifo.c_str(), 0600) != 0) {
            erreur_ = "mkfifo failed";
            return;
        }
        // Opened read-write so that neither side ever blocks on open or sees an end of file.
        fd_ = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) {
            erreur_ = "cannot open the FIFO";
            return;
        }
        // The sink writes a pipe's worth at a time: a small pipe keeps its blocks short, so the
        // recording's clock is precise to a few milliseconds.
        ::fcntl(fd_, F_SETPIPE_SZ, 4096);
        lecture_ = std::thread([this] { Lire(); });

        const std::string module_sink = "module-pipe-sink file=" + fifo +
                                        " sink_name=enregistrement format=s16le rate=44100 "
                                        "channels=2 use_system_clock_for_timing=yes";
        const std::string module_socket =
            "module-native-protocol-unix auth-anonymous=1 socket=" + socket_;
        const std::string journal = dossier_ + "/pulseaudio.log";
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            // The daemon dies with the test process, whatever ends it.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent) ::_exit(127);
            const int log = ::open(journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (log >= 0) {
                ::dup2(log, 1);
                ::dup2(log, 2);
            }
            ::setenv("XDG_RUNTIME_DIR", dossier_.c_str(), 1);
            ::setenv("HOME", dossier_.c_str(), 1);
            ::unsetenv("PULSE_SERVER");
            ::execlp("pulseaudio", "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                     "--disallow-exit", "--use-pid-file=no", "--log-target=stderr", "-L",
                     module_socket.c_str(), "-L", module_sink.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (pid_ < 0) {
            erreur_ = "fork failed";
            return;
        }
        for (int essai = 0; essai < 100; ++essai) {
            std::error_code ec;
            if (fs::exists(socket_, ec) && Images_Lues() > Frequence / 10) break;
            int statut = 0;
            if (::waitpid(pid_, &statut, WNOHANG) == pid_) {
                pid_ = -1;
                erreur_ = "pulseaudio exited at start; see " + journal;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (Images_Lues() == 0) {
            erreur_ = "pulseaudio did not start; see " + journal;
            return;
        }
        ::setenv("PULSE_SERVER", Adresse().c_str(), 1);
        pret_ = true;
    }

    ~Serveur_Pulse() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            for (int k = 0; k < 100; ++k) {
                if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                    pid_ = -1;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            if (pid_ > 0) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
            }
        }
        fin_ = true;
        if (lecture_.joinable()) lecture_.join();
        if (fd_ >= 0) ::close(fd_);
        if (pret_) ::unsetenv("PULSE_SERVER");
        std::error_code ec;
        if (!dossier_.empty()) std::filesystem::remove_all(dossier_, ec);
    }

    Serveur_Pulse(const Serveur_Pulse&) = delete;
    Serveur_Pulse& operator=(const Serveur_Pulse&) = delete;

    bool Pret() const { return pret_; }
    const std::string& Erreur() const { return erreur_; }
    std::string Adresse() const { return "unix:" + socket_; }

    // Frames recorded so far (one frame: left and right).
    std::int64_t Images_Lues() const {
        const std::lock_guard<std::mutex> g(verrou_);
        return static_cast<std::int64_t>(echantillons_.size() / 2);
    }
    // The frame the sink was writing at `instant` (the frames read by then).
    std::int64_t Image_A(Horloge::time_point instant) const {
        const std::lock_guard<std::mutex> g(verrou_);
        std::int64_t image = 0;
        for (const auto& [quand, fin] : lectures_) {
            if (quand > instant) break;
            image = fin;
        }
        return image;
    }
    // The peak of |sample| over frames [de, a).
    int Crete(std::int64_t de, std::int64_t a) const {
        const std::lock_guard<std::mutex> g(verrou_);
        int m = 0;
        const auto fin =
            std::min<std::int64_t>(a, static_cast<std::int64_t>(echantillons_.size() / 2));
        for (std::int64_t i = std::max<std::int64_t>(de, 0); i < fin; ++i)
            for (int c = 0; c < 2; ++c)
                m = std::max(m, std::abs(int{echantillons_[static_cast<std::size_t>(2 * i + c)]}));
        return m;
    }
    // Starts of sound after frame `de`, to 5 ms: each window of 5 ms whose peak passes `seuil`
    // and is four times the loudest of the windows 10 to 40 ms before it (a piano's decay never
    // jumps so), at most one per 100 ms.
    //
    // On a starved machine the server runs dry now and then and writes digital silence in the
    // middle of a sound, which a sounding synthesizer never does: with `sans_coupures`, runs of
    // exact zeros are taken out of the timeline, so that the times are the player's own. The
    // count of such gaps goes to `coupures`.
    std::vector<std::int64_t> Attaques(std::int64_t de, int seuil = 1000,
                                       bool sans_coupures = false, int* coupures = nullptr) const {
        const std::lock_guard<std::mutex> g(verrou_);
        const auto n = static_cast<std::int64_t>(echantillons_.size() / 2);
        const auto niveau = [this](std::int64_t i) {
            const auto k = static_cast<std::size_t>(2 * i);
            return std::max(std::abs(int{echantillons_[k]}), std::abs(int{echantillons_[k + 1]}));
        };
        // The frames kept, in order: all of them, or all but the runs of zeros after a sound.
        std::vector<std::int64_t> images;
        images.reserve(static_cast<std::size_t>(std::max<std::int64_t>(n - de, 0)));
        int trous = 0;
        bool a_sonne = false;
        for (std::int64_t i = std::max<std::int64_t>(de, 0); i < n;) {
            if (sans_coupures && a_sonne && niveau(i) == 0) {
                std::int64_t fin = i;
                while (fin < n && niveau(fin) == 0)
                    ++fin;
                if (fin < n && fin - i >= 32) {
                    ++trous;
                } else {
                    // A short run, or the silence at the end: kept whole, scanned once.
                    while (i < fin)
                        images.push_back(i++);
                }
                i = fin;
                continue;
            }
            a_sonne = a_sonne || niveau(i) > seuil;
            images.push_back(i++);
        }
        if (coupures != nullptr) *coupures = trous;
        constexpr std::size_t Fenetre = Frequence / 200;
        std::vector<std::int64_t> r;
        std::vector<int> cretes;
        for (std::size_t debut = 0; debut + Fenetre <= images.size(); debut += Fenetre) {
            int crete = 0;
            for (std::size_t k = debut; k < debut + Fenetre; ++k)
                crete = std::max(crete, niveau(images[k]));
            // Against the level 10 to 40 ms earlier: an attack may take a window or two to rise.
            int avant = 0;
            for (std::size_t k = cretes.size() >= 8 ? cretes.size() - 8 : 0; k + 2 <= cretes.size();
                 ++k)
                avant = std::max(avant, cretes[k]);
            // Positions in the kept timeline, counted from its first frame.
            const auto position = static_cast<std::int64_t>(debut);
            const bool recente = !r.empty() && position - r.back() < Frequence / 10;
            if (crete > seuil && crete > 4 * avant && !recente) r.push_back(position);
            cretes.push_back(crete);
        }
        // Back to frames of the recording when nothing was taken out.
        if (!sans_coupures)
            for (auto& a : r)
                a = images[static_cast<std::size_t>(a)];
        return r;
    }
    // The last frame above `seuil`, or -1.
    std::int64_t Dernier_Son(int seuil = 300) const {
        const std::lock_guard<std::mutex> g(verrou_);
        for (auto i = static_cast<std::int64_t>(echantillons_.size() / 2) - 1; i >= 0; --i) {
            const auto k = static_cast<std::size_t>(2 * i);
            if (std::abs(int{echantillons_[k]}) > seuil ||
                std::abs(int{echantillons_[k + 1]}) > seuil)
                return i;
        }
        return -1;
    }
    // The first frame from `de` on with a sample above `seuil` (0: any sample that is not
    // digital silence), or -1.
    std::int64_t Premier_Son(std::int64_t de, int seuil = 0) const {
        const std::lock_guard<std::mutex> g(verrou_);
        const auto n = static_cast<std::int64_t>(echantillons_.size() / 2);
        for (std::int64_t i = std::max<std::int64_t>(de, 0); i < n; ++i) {
            const auto k = static_cast<std::size_t>(2 * i);
            if (std::abs(int{echantillons_[k]}) > seuil ||
                std::abs(int{echantillons_[k + 1]}) > seuil)
                return i;
        }
        return -1;
    }
    // When the read that took frame `image` out of the FIFO returned; the end of time while it
    // has not been read.
    Horloge::time_point Instant_Lu(std::int64_t image) const {
        const std::lock_guard<std::mutex> g(verrou_);
        const auto lecture =
            std::partition_point(lectures_.begin(), lectures_.end(),
                                 [image](const auto& l) { return l.second <= image; });
        return lecture == lectures_.end() ? Horloge::time_point::max() : lecture->first;
    }
    // The raw recording (s16le stereo), for a look when a test fails.
    void Ecrire_Brut(const std::string& chemin) const {
        const std::lock_guard<std::mutex> g(verrou_);
        if (FILE* f = std::fopen(chemin.c_str(), "wb")) {
            std::fwrite(echantillons_.data(), 2, echantillons_.size(), f);
            std::fclose(f);
        }
    }
    // The audio streams the clients have open on the server ("pactl list short sink-inputs").
    int Flux_Ouverts() const {
        const std::string commande =
            "pactl -s '" + Adresse() + "' list short sink-inputs 2>/dev/null";
        FILE* p = ::popen(commande.c_str(), "r");
        if (p == nullptr) return -1;
        int lignes = 0;
        for (int c; (c = std::fgetc(p)) != EOF;)
            lignes += c == '\n' ? 1 : 0;
        return ::pclose(p) == 0 ? lignes : -1;
    }
    // Waits until frame `image` has been recorded (or `limite` passed).
    bool Attendre_Image(std::int64_t image,
                        std::chrono::milliseconds limite = std::chrono::seconds(10)) const {
        const auto fin = Horloge::now() + limite;
        while (Images_Lues() < image) {
            if (Horloge::now() > fin) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

  private:
    void Lire() {
        std::vector<char> tampon(1 << 14);
        std::vector<char> reste;
        while (!fin_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = ::read(fd_, tampon.data(), tampon.size());
            if (n <= 0) continue;
            const auto quand = Horloge::now();
            reste.insert(reste.end(), tampon.begin(), tampon.begin() + n);
            const std::size_t entiers = reste.size() / 4 * 4;
            const std::lock_guard<std::mutex> g(verrou_);
            for (std::size_t i = 0; i < entiers; i += 2)
                echantillons_.push_back(static_cast<std::int16_t>(
                    static_cast<std::uint16_t>(static_cast<unsigned char>(reste[i])) |
                    static_cast<std::uint16_t>(static_cast<unsigned char>(reste[i + 1]) << 8)));
            reste.erase(reste.begin(), reste.begin() + static_cast<std::ptrdiff_t>(entiers));
            lectures_.emplace_back(quand, static_cast<std::int64_t>(echantillons_.size() / 2));
        }
    }

    std::string dossier_;
    std::string socket_;
    std::string erreur_;
    bool pret_ = false;
    int fd_ = -1;
    pid_t pid_ = -1;
    std::atomic<bool> fin_{false};
    std::thread lecture_;
    mutable std::mutex verrou_;
    std::vector<std::int16_t> echantillons_;
    std::vector<std::pair<Horloge::time_point, std::int64_t>> lectures_;
};

} // namespace quarnel::test
