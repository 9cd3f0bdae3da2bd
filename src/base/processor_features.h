// haveAvx2: whether the processor runs AVX2 instructions, asked once per process, so that the
// kernels can choose their vector path at run time. Every path gives the same bits.
#pragma once

#if defined(__x86_64__)
inline bool haveAvx2() {
  static const bool present = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return present;
}
#endif
